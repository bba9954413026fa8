#pragma once

#include "billfixture.h"

#include <QTemporaryDir>

class TCDGrid;
class TfbiaoBaseClass;
namespace outsrc {
class TfdMainForm;
}

// The outsourcing module's main form on an account set with two firms, a product with two BOMs,
// materials, a tool, and orders with their issues, returns, receipts and inspections around
// March 2026 (session date 2026-03-15); an empty home folder (no stored grid layouts).
class OutsrcListsTest : public BillFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Triggers the module's action and returns the form it brought to the front.
    QWidget *triggerAction(const QString &action);
    template <class Form>
    Form *openFromAction(const QString &action)
    {
        return dynamic_cast<Form *>(triggerAction(action));
    }
    // Opens the form's condition dialog (F3), lets step type into it and confirms with 确定.
    void setConditions(TfbiaoBaseClass *form, const std::function<void()> &step);
    // A click at the centre of a grid cell (line row, 1-based), single or double.
    void clickCell(TCDGrid *grid, int col, int row, bool twice = false);
    void clickHeader(TCDGrid *grid, const QString &title);

    // The demo-free fixture's bills.
    void addIssue(const QString &number, const QString &time, const QString &firm, const QString &order,
                  const QList<QStringList> &lines);  // code, name, unit, qty
    void addReturn(const QString &number, const QString &time, const QString &firm, const QString &order,
                   const QList<QStringList> &lines);
    void addReceipt(const QString &number, const QString &time, const QString &firm, const QString &order,
                    const QList<QStringList> &lines);

    outsrc::TfdMainForm *mainForm = nullptr;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// Grid texts by column title.
int ColumnOf(const TCDGrid *grid, const QString &title);
QStringList Column(const TCDGrid *grid, const QString &title);
// The lines' texts without total rows.
QStringList DataColumn(const TCDGrid *grid, const QString &title);
// The text of the last row (the grand total) in the column; "<no total row>" without one.
QString LastTotal(const TCDGrid *grid, const QString &title);
