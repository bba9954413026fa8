#pragma once

#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbmultigrid.h"
#include "datasetspool.h"
#include "custombaseclass.h"
#include "functiontag.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <functional>
#include <stdexcept>

// A bill on the test tables TESTDD (header) and TESTDD_ITEM (lines), function number 50:
// header 订单号, 下单时间, 客户 and 附注; lines 品名 (key), 数量 (totalled), 备注.
// Its hooks are switches the tests turn.
class TfdTestBill : public TfdCustomBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 50;

    explicit TfdTestBill(QWidget *parent = nullptr) : TfdCustomBaseClass(parent)
    {
        SetObjectTag(this, kFunction);
        Label13->setText(QStringLiteral("测试单"));
        FILEINFO->TableName = QStringLiteral("TESTDD");
        FILEINFO->KeyFieldName = QStringLiteral("订单号");
        FILEINFO->ItemTableName = QStringLiteral("TESTDD_ITEM");
        DanJiHao->FieldName = QStringLiteral("订单号");
        DanJiHaoLabel->setText(QStringLiteral("订单号:"));
        Customer = new TCDBEdit;
        Customer->setObjectName(QStringLiteral("Customer"));
        Customer->FieldName = QStringLiteral("客户");
        AddHeaderField(QStringLiteral("客户:"), Customer);
        connect(Customer, &QLineEdit::textEdited, this, [this] { Date1Change(); });
        // A control in a sub-panel of the header area takes no part in load and save.
        Nested = new QFrame(topGroup);
        NestedEdit = new TCDBEdit(Nested);
        NestedEdit->FieldName = QStringLiteral("附注");
        AddHeaderField(QString(), Nested);
        AddGridColumn(QStringLiteral("品名"), QStringLiteral("品名"));
        QtyColumn = AddGridColumn(QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric);
        Grid1->Columns(QtyColumn).Total = true;
        AddGridColumn(QStringLiteral("备注"), QStringLiteral("备注"));
    }

    TCDBEdit *Customer;
    QFrame *Nested;
    TCDBEdit *NestedEdit;
    int QtyColumn = 1;

    // Hook switches.
    int validateResult = 1;
    bool afterSaveResult = true;
    bool afterSaveThrows = false;
    bool afterDeleteResult = true;
    // A number handed out once at save time before the generator's own (a number two stations got).
    QString staleNumber;
    QStringList calls;  // hooks in the order they ran

    std::function<void()> onValidate;  // runs as the last check, right before the transaction

    int ValidateBill() override
    {
        calls << QStringLiteral("ValidateBill");
        if (onValidate)
            onValidate();
        return validateResult;
    }
    bool AfterSave() override
    {
        calls << QStringLiteral("AfterSave");
        // A side effect written inside the save transaction.
        pool().ExecuteStatement(QStringLiteral("INSERT INTO TESTSIDE(单号, 动作) VALUES(?, 'save')"), {BillNumber()});
        if (afterSaveThrows)
            throw std::runtime_error("side effect failed");
        return afterSaveResult;
    }
    bool AfterDelete() override
    {
        calls << QStringLiteral("AfterDelete");
        pool().ExecuteStatement(QStringLiteral("INSERT INTO TESTSIDE(单号, 动作) VALUES(?, 'delete')"), {StoredNumber()});
        return afterDeleteResult;
    }
    static inline int destroyings = 0;
    void FormDestroying() override { ++destroyings; }
    void MasterDataChanged(int kind) override { calls << QStringLiteral("MasterDataChanged:%1").arg(kind); }
    void AfterLoad(const QString &number) override { calls << QStringLiteral("AfterLoad:") + number; }
    void CellEdited(TCDBCustomGrid *, int column, const QString &value, int row) override
    {
        calls << QStringLiteral("CellEdited:%1:%2:%3").arg(column).arg(row).arg(value);
    }
    QString GenerateBillNumber() override
    {
        if (!staleNumber.isEmpty()) {
            const QString n = staleNumber;
            staleNumber.clear();
            return n;
        }
        return TfdCustomBaseClass::GenerateBillNumber();
    }
};
