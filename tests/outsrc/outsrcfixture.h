#pragma once

#include "billfixture.h"
#include "billformopening.h"
#include "rowbuilders.h"

#include <QApplication>
#include "weiwaidindan2.h"
#include "weiwailinliaodan.h"
#include "weiwairukudan.h"

// The outsourcing bills on a small account set: a processing firm, a warehouse with stock, materials
// and products with BOMs, an order with material and product lines; the operator 李强 with every
// right, the four bills registered under their class names.
class OutsrcBillTest : public BillFormTest {
protected:
    void SetUp() override;

    template <class Bill>
    Bill *open(const QString &number = {})
    {
        auto *form = qobject_cast<Bill *>(OpenBillFormByName(
            FormClassRegistry::ClassNameOf(Bill::staticMetaObject.className()), number));
        QApplication::processEvents();
        return form;
    }
    // Clicks a cell of any grid of the form and types text followed by Enter.
    void typeGridCell(TfdCustomBaseClass *form, TCDBCustomGrid *grid, int column, int row, const QString &text);
    // Picks a value in a lookup combo as the operator does: types it and confirms with Enter.
    void choose(QWidget *combo, const QString &text);
    // Saves with the tool button; true when the bill was stored under its number.
    void save(TfdCustomBaseClass *form) { press(form, form->aSave); }

    // An order WD1 of the firm: material line M1 数量 10 已发数 6, product line P1 数量 100 已交数 60.
    void storeOrder();
    QString text(const QString &sql, const QVariantList &values = {}) { return db.scalar(sql, values); }
    double value(const QString &sql, const QVariantList &values = {}) { return db.scalar(sql, values).toDouble(); }
    double stock(const QString &warehouse, const QString &code)
    {
        return value(QStringLiteral("SELECT 库存数量 FROM KCB WHERE 仓库名称=? AND 物料编号=?"), {warehouse, code});
    }
};
