/*
 * Drives the receivable-note bill, TfdYSPJ, as an operator does: opening it from a hidden module
 * action, the rights check, a new note's defaults and lists, entry and save, reload after master
 * data changes, audit locking, renumbering and the local-amount product. Each test opens a note
 * through the fixture, types into widgets, presses actions, and then checks both the widgets and
 * the rows stored in YSPJB and YSPJB_ITEM together with the log descriptions. Dialog texts collect
 * in the dialogs lists, and queued answers reply to questions in order.
 */
#include "notesfixture.h"

#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "cdblabel.h"
#include "cdbcheckbox.h"
#include "functiontag.h"
#include "inplacegrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiSubWindow>

using recpay::TfdYSPJ;

namespace {

// Today as yyyy-MM-dd, the form in which history lines and the first 10 characters of stored dates
// are compared.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Collects one column of the combo's drop-down grid, rows 0 to RowCount-1, so the list the
// operator picks from can be compared.
QStringList ListColumn(TCDBInplaceGridComboBox *combo, int column)
{
    QStringList cells;
    for (int r = 0; r < combo->ListGrid()->RowCount(); ++r)
        cells << combo->ListGrid()->Cells(column, r);
    return cells;
}

} // namespace

class NotesBillFlow : public NotesBillTest {
protected:
    // Enters a note as an operator: number, currency and customer picked by typing the start of
    // their codes, kind and initial state, face amount, drawer and account.
    void enterNote(TfdYSPJ *form, const QString &number, const QString &currencyKeys, const QString &customerKeys,
                   const QString &face)
    {
        typeInto(form->DanJiHao, number);
        typeInto(form->cbxBZ, currencyKeys);
        typeInto(form->cbxKHCode, customerKeys);
        // 汇 and 收 pick 汇票 and 收票 from the kind and initial-state lists, as the save test confirms.
        typeInto(form->cbxPB, QStringLiteral("汇"));
        typeInto(form->cbxPJCK, QStringLiteral("收"));
        typeInto(form->edtYBJE, face);
        typeInto(form->edtDFZH, QStringLiteral("6222-0001"));
        typeInto(form->edtDFYH, QStringLiteral("工商银行"));
        typeInto(form->edtSKZH, QStringLiteral("基本户"));
    }
};

TEST_F(NotesBillFlow, TheHiddenModuleActionOpensTheNoteByClassName)
{
    QAction *action = module->action(QStringLiteral("aNewYSPJ"));
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->isVisible());
    // The action is hidden and carries tag 12, yet triggering it must still open the note through
    // the registered class name TfdYSPJ.
    EXPECT_EQ(ObjectTag(action), 12);
    ASSERT_TRUE(registry.FindFormClass(QStringLiteral("TfdYSPJ")));
    action->trigger();
    QApplication::processEvents();
    // Exactly one sub-window must open, holding a created TfdYSPJ whose title joins the operation
    // caption and the bill name.
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto *form = qobject_cast<TfdYSPJ *>(area.subWindowList().first()->widget());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Created());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("单据操作--应收票据"));
    EXPECT_EQ(form->BillName(), QStringLiteral("应收票据"));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(NotesBillFlow, WithoutRightsAtItsSlotTheNoteDoesNotOpen)
{
    // With no rights bits at the note's slot, openNote returns null and the refusal is a single
    // info message.
    setNoteRights(0);
    EXPECT_EQ(openNote(), nullptr);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("对不起,不具有此类单据权限.")});
}

TEST_F(NotesBillFlow, ANewNoteStartsWithItsFirstHistoryLineAndItsLists)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->DanJiHaoLabel->text(), QStringLiteral("票据号码:"));
    EXPECT_EQ(form->BillNumber(), QString());  // no numbering rule: the note's own number is typed
    // Row 1 of the history grid is prefilled with the initial state, today and the current user,
    // which puts the entry row at 2.
    EXPECT_EQ(form->Grid1->GetCells(form->colPK, 1), QStringLiteral("收票"));
    EXPECT_EQ(form->Grid1->GetCells(form->colBDRQ, 1), Today());
    EXPECT_EQ(form->Grid1->GetCells(form->colBDR, 1), QStringLiteral("王五"));
    EXPECT_EQ(form->Grid1->EntryRow(), 2);
    EXPECT_EQ(form->edtPK->text(), QStringLiteral("收票"));
    // edtPK mirrors the first history line's state but is hidden from the operator.
    EXPECT_FALSE(form->edtPK->isVisible());
    EXPECT_EQ(form->dateDQ->Date(), QDate::currentDate());
    // The local amount is computed and the receipt number is carried in, so neither box can be
    // typed into.
    EXPECT_TRUE(form->edtBBJE->isReadOnly());
    EXPECT_TRUE(form->edtSKDH->isReadOnly());
    EXPECT_EQ(form->edtSKDH->toolTip(), QStringLiteral("由系统自动带出,如果这张单是由收款单转入的."));
    EXPECT_EQ(form->cbxPB->GetItems(),
              (QStringList{QStringLiteral("支票"), QStringLiteral("本票"), QStringLiteral("汇票")}));
    EXPECT_EQ(form->cbxPJCK->GetItems(), QStringList{QStringLiteral("收票")});
    // Currencies list their code in column 0 and their name in column 1, in the order RMB, USD,
    // HKD. Customers follow the same layout, including the codes with quotes used later.
    EXPECT_EQ(ListColumn(form->cbxBZ, 0),
              (QStringList{QStringLiteral("RMB"), QStringLiteral("USD"), QStringLiteral("HKD")}));
    EXPECT_EQ(ListColumn(form->cbxBZ, 1),
              (QStringList{QStringLiteral("人民币"), QStringLiteral("美元"), QStringLiteral("港币")}));
    EXPECT_EQ(ListColumn(form->cbxKHCode, 0),
              (QStringList{QStringLiteral("C001"), QStringLiteral("O'Brien"), QStringLiteral("张'三")}));
    EXPECT_EQ(ListColumn(form->cbxKHCode, 1),
              (QStringList{QStringLiteral("广州利达"), QStringLiteral("奥布莱恩贸易"), QStringLiteral("张'三五金")}));
}

TEST_F(NotesBillFlow, OperatorEntersAndSavesANote)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    enterNote(form, QStringLiteral("PJ-001"), QStringLiteral("U"), QStringLiteral("O"), QStringLiteral("1234.56"));
    // Worked number: 1234.56 × 7.1 = 8765.376, shown without padding to four decimals.
    EXPECT_EQ(form->cbxBZ->text(), QStringLiteral("USD"));
    EXPECT_EQ(form->edtHL->text(), QStringLiteral("7.1"));
    EXPECT_EQ(form->cbxKHCode->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(form->edtKHName->text(), QStringLiteral("奥布莱恩贸易"));
    EXPECT_EQ(form->cbxPB->text(), QStringLiteral("汇票"));
    EXPECT_EQ(form->cbxPJCK->text(), QStringLiteral("收票"));
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("8765.376"));
    EXPECT_TRUE(form->IsModified());

    // Save writes the header fields, one history line and one log entry. Each stored() check below
    // reads one column of the saved note by its number.
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    const QString n = QStringLiteral("PJ-001");
    EXPECT_EQ(stored(QStringLiteral("币别"), n), QStringLiteral("USD"));
    EXPECT_EQ(stored(QStringLiteral("汇率"), n), QStringLiteral("7.1"));
    EXPECT_EQ(stored(QStringLiteral("票别"), n), QStringLiteral("汇票"));
    EXPECT_EQ(stored(QStringLiteral("票据初况"), n), QStringLiteral("收票"));
    EXPECT_EQ(stored(QStringLiteral("票况"), n), QStringLiteral("收票"));
    EXPECT_EQ(stored(QStringLiteral("客户代码"), n), QStringLiteral("O'Brien"));
    EXPECT_EQ(stored(QStringLiteral("客户名称"), n), QStringLiteral("奥布莱恩贸易"));
    EXPECT_EQ(stored(QStringLiteral("票面金额"), n), QStringLiteral("1234.56"));
    EXPECT_EQ(stored(QStringLiteral("本币金额"), n), QStringLiteral("8765.376"));
    EXPECT_EQ(stored(QStringLiteral("对方帐号"), n), QStringLiteral("6222-0001"));
    EXPECT_EQ(stored(QStringLiteral("对方银行"), n), QStringLiteral("工商银行"));
    EXPECT_EQ(stored(QStringLiteral("收款帐户"), n), QStringLiteral("基本户"));
    // No receipt carried this note in, so the receipt number stays empty.
    EXPECT_EQ(stored(QStringLiteral("收款单号"), n), QString());
    // Dates are compared on their first 10 characters of text, so any time part kept in the column
    // does not matter.
    EXPECT_EQ(stored(QStringLiteral("substr(CAST(到期日期 AS TEXT),1,10)"), n), Today());
    EXPECT_EQ(stored(QStringLiteral("substr(CAST(收票时间 AS TEXT),1,10)"), n), Today());
    EXPECT_EQ(stored(QStringLiteral("制单"), n), QStringLiteral("王五"));
    // One history line: the state, the date, the user and an empty remark, joined by |.
    EXPECT_EQ(history(n), QStringList{QStringLiteral("收票|") + Today() + QStringLiteral("|王五|")});
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入应收票据: PJ-001")});
    // Saved means reloaded from the database.
    EXPECT_FALSE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->StoredNumber(), n);
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("8765.376"));
    EXPECT_EQ(form->edtKHName->text(), QStringLiteral("奥布莱恩贸易"));
}

// A stored note shows what was stored, even when the currency's rate and the customer's name have
// changed since; new history lines and a new number are saved over it.
TEST_F(NotesBillFlow, AStoredNoteReloadsAsStoredTakesHistoryAndIsRenumbered)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    enterNote(form, QStringLiteral("PJ-001"), QStringLiteral("U"), QStringLiteral("C"), QStringLiteral("100"));
    press(form, form->aSave);
    ASSERT_EQ(dialogs.messages, QStringList());
    press(form, form->aExit);
    EXPECT_EQ(area.subWindowList().size(), 0);
    // The rate and the customer name change after save. The reload must still show 7.1 and the old
    // name, because the note keeps its own copies.
    db.exec(QStringLiteral("UPDATE STBZB SET 汇率=7.3 WHERE 货币符号='USD'"));
    db.exec(QStringLiteral("UPDATE XSKHB SET 客户名='广州利达新' WHERE 客户代码='C001'"));

    form = openNote(QStringLiteral("PJ-001"));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->IsNew());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->cbxBZ->text(), QStringLiteral("USD"));
    EXPECT_EQ(form->edtHL->text(), QStringLiteral("7.1"));
    // 100 × 7.1 = 710: the stored amount, not 100 × 7.3 = 730.
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("710"));
    EXPECT_EQ(form->cbxKHCode->text(), QStringLiteral("C001"));
    EXPECT_EQ(form->edtKHName->text(), QStringLiteral("广州利达"));
    EXPECT_EQ(form->cbxPB->text(), QStringLiteral("汇票"));
    EXPECT_EQ(form->edtPK->text(), QStringLiteral("收票"));
    EXPECT_EQ(form->Grid1->GetCells(form->colPK, 1), QStringLiteral("收票"));
    // Only the box the operator is in shows a selection.
    for (TCDBInplaceGridComboBox *box : {form->cbxBZ, form->cbxPB, form->cbxPJCK, form->cbxKHCode}) {
        // Only boxes without focus are checked, since the focused one may select its text.
        if (!box->hasFocus()) {
            EXPECT_EQ(box->selectedText(), QString()) << box->objectName().toStdString();
        }
    }

    // Row 2 is the entry row, and filling it adds the second history line.
    typeCell(form, form->colPK, 2, QStringLiteral("托收"));
    typeCell(form, form->colBDRQ, 2, QStringLiteral("2026-12-20"));
    typeCell(form, form->colBDR, 2, QStringLiteral("王五"));
    typeCell(form, form->colBZ, 2, QStringLiteral("交银行托收"));
    typeInto(form->edtDFYH, QStringLiteral("农业银行"));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    const QString n = QStringLiteral("PJ-001");
    EXPECT_EQ(stored(QStringLiteral("对方银行"), n), QStringLiteral("农业银行"));
    // Each save of a stored note raises the revision counter: 1 here, 2 after the renumber below.
    EXPECT_EQ(stored(QStringLiteral("修改版次"), n), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("汇率"), n), QStringLiteral("7.1"));
    EXPECT_EQ(history(n), (QStringList{QStringLiteral("收票|") + Today() + QStringLiteral("|王五|"),
                                       QStringLiteral("托收|2026-12-20|王五|交银行托收")}));

    typeInto(form->DanJiHao, QStringLiteral("PJ-002"));
    // Leaving the number box commits the new number without asking any question.
    clickAway(form->edtDFZH);
    EXPECT_EQ(dialogs.questions, QStringList());
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    // The renumber replaces PJ-001 in both the header and history tables, and carries its two
    // history lines over to PJ-002.
    EXPECT_EQ(count(QStringLiteral("YSPJB"), QStringLiteral("票据号码=?"), {n}), 0);
    EXPECT_EQ(count(QStringLiteral("YSPJB_ITEM"), QStringLiteral("票据号码=?"), {n}), 0);
    EXPECT_EQ(stored(QStringLiteral("修改版次"), QStringLiteral("PJ-002")), QStringLiteral("2"));
    EXPECT_EQ(history(QStringLiteral("PJ-002")).size(), 2);
    EXPECT_EQ(logDescriptions(),
              (QStringList{QStringLiteral("录入应收票据: PJ-001"), QStringLiteral("修改应收票据:PJ-001"),
                           QStringLiteral("修改应收票据:PJ-001->PJ-002")}));
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("PJ-002"));
}

TEST_F(NotesBillFlow, AnAuditedNoteIsLockedUntilRefusedAndThenDeletes)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    const QString n = QStringLiteral("PJ-009");
    enterNote(form, n, QStringLiteral("H"), QStringLiteral("O"), QStringLiteral("1000"));
    press(form, form->aSave);
    ASSERT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(stored(QStringLiteral("本币金额"), n), QStringLiteral("912.3"));

    // Auditing stores 1 and the auditor, and ticks the check box on the form.
    press(form, form->aAutiding);
    EXPECT_EQ(stored(QStringLiteral("审核"), n), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("审核人"), n), QStringLiteral("王五"));
    EXPECT_TRUE(form->chkCheck->isChecked());
    EXPECT_EQ(form->CheckName->text(), QStringLiteral("王五"));

    // The delete and the changed save are each refused with one info message, and the stored face
    // amount and the log stay as they were.
    press(form, form->aDel);
    typeInto(form->edtYBJE, QStringLiteral("2000"));
    // 2000 × 0.9123 = 1824.6, the same rate that turned 1000 into 912.3.
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("1824.6"));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.infos,
              (QStringList{QStringLiteral("此单已审核了,不能删除!"), QStringLiteral("此单已审核了,不能修改!")}));
    EXPECT_EQ(stored(QStringLiteral("票面金额"), n), QStringLiteral("1000"));
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("录入应收票据: PJ-009")});

    // Refusing the audit (reverse audit) unlocks it: the change saves.
    dialogs.infos.clear();
    // Reverse audit clears both audit columns to empty, not to 0.
    press(form, form->aUnAutiding);
    EXPECT_EQ(stored(QStringLiteral("审核"), n), QString());
    EXPECT_EQ(stored(QStringLiteral("审核人"), n), QString());
    EXPECT_FALSE(form->chkCheck->isChecked());
    press(form, form->aSave);
    EXPECT_EQ(dialogs.infos, QStringList());
    EXPECT_EQ(stored(QStringLiteral("票面金额"), n), QStringLiteral("2000"));
    EXPECT_EQ(stored(QStringLiteral("本币金额"), n), QStringLiteral("1824.6"));

    // The Yes answers the single delete question.
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("要删除这张单吗?")});
    EXPECT_EQ(count(QStringLiteral("YSPJB")), 0);
    EXPECT_EQ(count(QStringLiteral("YSPJB_ITEM")), 0);
    EXPECT_EQ(logDescriptions(),
              (QStringList{QStringLiteral("录入应收票据: PJ-009"), QStringLiteral("修改应收票据:PJ-009"),
                           QStringLiteral("删除应收票据:PJ-009")}));
    // The form starts a new note, with its first history line again.
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->BillNumber(), QString());
    EXPECT_EQ(form->edtBBJE->text(), QString());
    EXPECT_EQ(form->Grid1->GetCells(form->colPK, 1), QStringLiteral("收票"));
}

// 本币金额 is the face amount times the rate, exact to four decimals (half away from zero), an
// empty rate counting as 1; it follows whichever of the two the operator changes last.
TEST_F(NotesBillFlow, TheLocalAmountIsTheExactProductOfFaceAmountAndRate)
{
    struct Case {
        const char *name;
        QString currencyKeys;  // typed into 币别 ("" = none)
        QString rate;          // typed into 汇率 afterwards (null = as filled)
        QString face;
        QString local;
    };
    // Worked cases: 1.0005 × 0.5 = 0.50025 rounds half away to 0.5003; 0.0001 × 0.5 = 0.00005
    // rounds to 0.0001; 99.99 × 6.8765 = 687.581235 gives 687.5812; 876543210987.65 × 1.0001 =
    // 876630865308.748765 gives .7488. A zero rate or text that is not a number shows nothing.
    const QList<Case> cases{
        {"no currency: rate 1", {}, {}, QStringLiteral("100"), QStringLiteral("100")},
        {"USD", QStringLiteral("U"), {}, QStringLiteral("1234.56"), QStringLiteral("8765.376")},
        {"HKD", QStringLiteral("H"), {}, QStringLiteral("1000"), QStringLiteral("912.3")},
        {"thousands typed", QStringLiteral("U"), {}, QStringLiteral("1,000"), QStringLiteral("7100")},
        {"half rounds away from zero", {}, QStringLiteral("0.5"), QStringLiteral("1.0005"), QStringLiteral("0.5003")},
        {"smallest half", {}, QStringLiteral("0.5"), QStringLiteral("0.0001"), QStringLiteral("0.0001")},
        {"large amount", {}, QStringLiteral("7.1234"), QStringLiteral("12345678.91"), QStringLiteral("87943209.1475")},
        {"four decimals of the product", {}, QStringLiteral("6.8765"), QStringLiteral("99.99"), QStringLiteral("687.5812")},
        // Sixteen significant digits: a double product would show ...308.749.
        {"beyond a double's digits", {}, QStringLiteral("1.0001"), QStringLiteral("876543210987.65"),
         QStringLiteral("876630865308.7488")},
        {"zero rate shows nothing", {}, QStringLiteral("0"), QStringLiteral("100"), QString()},
        {"not a number", QStringLiteral("U"), {}, QStringLiteral("abc"), QString()},
    };
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        press(form, form->aNew);  // the save question is answered No
        typeInto(form->cbxBZ, c.currencyKeys);
        if (!c.rate.isNull())
            typeInto(form->edtHL, c.rate);
        typeInto(form->edtYBJE, c.face);
        EXPECT_EQ(form->edtBBJE->text(), c.local);
    }
    EXPECT_EQ(dialogs.infos, QStringList());

    // The face amount first, the currency afterwards: the product follows the new rate.
    press(form, form->aNew);
    // With no currency the rate counts as 1, so 100 shows 100. Picking USD and then HKD recomputes
    // from each new rate: 710, then 91.23.
    typeInto(form->edtYBJE, QStringLiteral("100"));
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("100"));
    typeInto(form->cbxBZ, QStringLiteral("U"));
    EXPECT_EQ(form->edtHL->text(), QStringLiteral("7.1"));
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("710"));
    typeInto(form->cbxBZ, QStringLiteral("H"));
    EXPECT_EQ(form->edtBBJE->text(), QStringLiteral("91.23"));
}

// Customer codes and note numbers with quotes reach the database as values.
TEST_F(NotesBillFlow, CustomerCodesWithQuotesFillTheirNamesAndSave)
{
    struct Case {
        QString number;
        QString keys;
        QString code;
        QString name;
    };
    // Both the note numbers and the customer codes contain apostrophes. Each saved note is
    // reopened to show the quote survives the round trip.
    const QList<Case> cases{
        {QStringLiteral("O'1"), QStringLiteral("O"), QStringLiteral("O'Brien"), QStringLiteral("奥布莱恩贸易")},
        {QStringLiteral("张'2"), QStringLiteral("张"), QStringLiteral("张'三"), QStringLiteral("张'三五金")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        TfdYSPJ *form = openNote();
        ASSERT_TRUE(form);
        enterNote(form, c.number, QStringLiteral("R"), c.keys, QStringLiteral("50"));
        EXPECT_EQ(form->cbxKHCode->text(), c.code);
        EXPECT_EQ(form->edtKHName->text(), c.name);
        press(form, form->aSave);
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(stored(QStringLiteral("客户代码"), c.number), c.code);
        EXPECT_EQ(stored(QStringLiteral("客户名称"), c.number), c.name);
        EXPECT_EQ(history(c.number).size(), 1);
        press(form, form->aExit);

        form = openNote(c.number);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->StoredNumber(), c.number);
        EXPECT_EQ(form->cbxKHCode->text(), c.code);
        EXPECT_EQ(form->edtKHName->text(), c.name);
        press(form, form->aExit);
    }
}

// The due date typed whole, as a clerk types it (over the selected text, with or without the
// separators), is the date stored.
TEST_F(NotesBillFlow, ADueDateTypedWholeIsStoredAsTyped)
{
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    enterNote(form, QStringLiteral("PJ-DUE"), QStringLiteral("U"), QStringLiteral("O"), QStringLiteral("100"));
    // Both the separated form and the plain eight-digit form are accepted. The later one,
    // 2027-04-02, is what save stores.
    typeInto(form->dateDQ, QStringLiteral("2027-03-01"));
    EXPECT_EQ(form->dateDQ->date(), QDate(2027, 3, 1));
    typeInto(form->dateDQ, QStringLiteral("20270402"));
    EXPECT_EQ(form->dateDQ->date(), QDate(2027, 4, 2));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(stored(QStringLiteral("substr(CAST(到期日期 AS TEXT),1,10)"), QStringLiteral("PJ-DUE")), QStringLiteral("2027-04-02"));
}

// A face amount or rate that is not a number, or a product out of range, is refused at save with
// the field it concerns; nothing is written. Letters, a second point or a thirteenth digit never
// reach the boxes (they are refused as they are typed), so what is left to refuse at save is a
// number begun and not finished.
TEST_F(NotesBillFlow, AmountsThatAreNotNumbersAreRefusedAtSave)
{
    struct Case {
        const char *name;
        QString rate;  // typed into 汇率 (null = from USD)
        QString face;
        QString message;
    };
    // In the third case fourteen nines are typed but only twelve arrive, so the product is
    // 999999999999 × 100000, which the message names as out of range.
    const QList<Case> cases{
        {"face", {}, QStringLiteral("."), QStringLiteral("“票面金额”不是有效的数字: .")},
        {"rate", QStringLiteral("-."), QStringLiteral("100"), QStringLiteral("“汇率”不是有效的数字: -.")},
        {"product out of range", QStringLiteral("100000"), QStringLiteral("99999999999999"),
         QStringLiteral("“本币金额”超出金额范围: 999999999999 × 100000")},
    };
    TfdYSPJ *form = openNote();
    ASSERT_TRUE(form);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.infos.clear();
        press(form, form->aNew);
        enterNote(form, QStringLiteral("PJ-100"), QStringLiteral("U"), QStringLiteral("C"), c.face);
        if (!c.rate.isNull())
            typeInto(form->edtHL, c.rate);
        // An unfinished number or an out-of-range product leaves the local amount empty before the
        // save is tried.
        EXPECT_EQ(form->edtBBJE->text(), QString());
        press(form, form->aSave);
        EXPECT_EQ(dialogs.infos, QStringList{c.message});
        // Nothing is written: no note, no history and no log, and the form stays new.
        EXPECT_EQ(count(QStringLiteral("YSPJB")), 0);
        EXPECT_EQ(count(QStringLiteral("YSPJB_ITEM")), 0);
        EXPECT_EQ(count(QStringLiteral("LOG")), 0);
        EXPECT_TRUE(form->IsNew());
    }
    // Letters and a second point typed into the boxes do not arrive.
    typeInto(form->edtYBJE, QStringLiteral("12a"));
    // The letter is dropped as it is typed. For the rate, the second point is dropped but the
    // digit after it is kept, giving 7.12.
    EXPECT_EQ(form->edtYBJE->text(), QStringLiteral("12"));
    typeInto(form->edtHL, QStringLiteral("7.1.2"));
    EXPECT_EQ(form->edtHL->text(), QStringLiteral("7.12"));
    // Corrected, the note saves.
    typeInto(form->edtHL, QStringLiteral("7.1"));
    typeInto(form->edtYBJE, QStringLiteral("100"));
    press(form, form->aSave);
    EXPECT_EQ(count(QStringLiteral("YSPJB")), 1);
    // 100 × 7.1 = 710 once both boxes hold complete numbers.
    EXPECT_EQ(stored(QStringLiteral("本币金额"), QStringLiteral("PJ-100")), QStringLiteral("710"));
}
