/*
 * Drives the notes list the way an operator reaches it, through the module's action. It opens the
 * list, filters it from the condition panel, and cashes, discounts and voids notes from their
 * modal panels. It also opens a note's bill by double click, checks that state changes are
 * disabled without modify rights, and checks that voiding a cashed note asks first. Each modal
 * panel is scripted ahead with WhenModalShows and then opened with OperatorPresses. Results are
 * read back from YSPJB, YSPJB_ITEM and the list grid.
 */
#include "cdbcustomedit.h"
#include "rowbuilders.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "masterdatarecpayfixture.h"
#include "permissions.h"
#include "piaojimake.h"
#include "yingshoupiaoji.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using recpay::TfPJMake;

namespace {

// The notes list over five notes of three customers (one whose code carries a quote), opened
// through the module's action as the operator reaches it.
class NotesListTest : public RecpayMasterDataTest {
protected:
    void SetUp() override
    {
        RecpayMasterDataTest::SetUp();
        PartnerBuilder(db).customer("奥布莱恩贸易").code("O'Brien").insert();
        PartnerBuilder(db).customer("广州利达").code("C001").insert();
        // The notes cover two states, three kinds and different due dates. One note number and one
        // customer code carry a quote, so filters and updates must handle quoted values.
        note(QStringLiteral("PJ001"), QStringLiteral("收票"), QStringLiteral("支票"), QStringLiteral("2026-03-05 10:30:00"), QStringLiteral("C001"));
        note(QStringLiteral("PJ002"), QStringLiteral("收票"), QStringLiteral("汇票"), QStringLiteral("2026-03-31 16:00:00"), QStringLiteral("O'Brien"));
        note(QStringLiteral("PJ003"), QStringLiteral("兑现"), QStringLiteral("汇票"), QStringLiteral("2026-04-02 00:00:00"), QStringLiteral("C001"));
        note(QStringLiteral("PJ004"), QStringLiteral("收票"), QStringLiteral("本票"), QStringLiteral("2026-02-27 00:00:00"), QStringLiteral("O'Brien"));
        note(QStringLiteral("PJ'5"), QStringLiteral("收票"), QStringLiteral("汇票"), QStringLiteral("2026-03-10 00:00:00"), QStringLiteral("O'Brien"));
    }
    void note(const QString &number, const QString &state, const QString &kind, const QString &due, const QString &customer)
    {
        // The customer code is also stored as the customer name. Every note has a face amount of
        // 100 and the same receipt time.
        db.exec(QStringLiteral("INSERT INTO YSPJB(票据号码,票况,票别,收票时间,到期日期,客户代码,客户名称,票面金额) "
                               "VALUES(?,?,?,?,?,?,?,100)"),
                {number, state, kind, QStringLiteral("2026-01-15 00:00:00"), due, customer, customer});
        // Each note starts with exactly one receipt history row, which is why five rows exist
        // before any test acts and six after one state change.
        db.exec(QStringLiteral("INSERT INTO YSPJB_ITEM(票据号码,票况,变动日期,变动人,备注) VALUES(?,'收票','2026-01-15','李四','')"),
                {number});
    }
    TfPJMake *openList()
    {
        // The list is picked up as the active MDI subwindow after the action runs. A missing
        // action or a different widget records a failure and returns null, so callers guard with
        // ASSERT_TRUE.
        QAction *action = mainForm->action(QStringLiteral("bMakeYSPJ"));
        EXPECT_TRUE(action);
        if (!action)
            return nullptr;
        action->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sub = area.activeSubWindow();
        auto *form = sub ? qobject_cast<TfPJMake *>(sub->widget()) : nullptr;
        EXPECT_TRUE(form);
        if (form)
            sub->resize(900, 600);
        QApplication::processEvents();
        return form;
    }
    // The condition dialog: the script clicks each box and types into the focused widget.
    void setConditions(TfPJMake *form, const QList<std::pair<QWidget *, QString>> &typed)
    {
        // The script is registered first and runs when the modal condition panel shows after
        // aAdvance is pressed below.
        WhenModalShows([=](QWidget *) {
            for (const auto &[box, text] : typed) {
                // Each box is clicked near its left edge and must then hold focus. Home puts the
                // cursor at the start, so the typed text is not inserted in the middle of anything
                // still shown.
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                OperatorTypes(text);
            }
            // BitBtn1 confirms the conditions once every box is filled.
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
            QApplication::processEvents();
        });
        OperatorPresses(form->aAdvance);
    }
    // The list's first column holds the note numbers.
    QStringList shownNotes(TfPJMake *form) { return columnTexts(form->Grid1, 0); }
    QStringList history(const QString &number)
    {
        QStringList lines;
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("SELECT 票况, 变动日期, 变动人, 备注 FROM YSPJB_ITEM WHERE 票据号码=? ORDER BY ID"));
        q.addBindValue(number);
        q.exec();
        while (q.next())
            lines << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                         .join(QLatin1Char('|'));
        return lines;
    }
    int lineOf(TfPJMake *form, const QString &number)
    {
        return int(shownNotes(form).indexOf(number)) + 1;
    }
};

} // namespace

TEST_F(NotesListTest, OpensFromTheModuleActionWithEveryNote)
{
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("应收票据处理"));
    // The expected order is the text order of the numbers: the apostrophe sorts before digits, so
    // the quoted number comes first.
    EXPECT_EQ(shownNotes(form), (QStringList{QStringLiteral("PJ'5"), QStringLiteral("PJ001"), QStringLiteral("PJ002"),
                                             QStringLiteral("PJ003"), QStringLiteral("PJ004")}));
}

TEST_F(NotesListTest, ConditionsTypedIntoThePanelFilterTheList)
{
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    struct Case {
        const char *what;
        QList<std::pair<QWidget *, QString>> typed;
        QStringList expected;
    };
    // All cases run on one opened list. The last case joins its conditions with AND: of the quoted
    // customer's 汇票 notes, the due-from bound drops the one that falls due earlier and leaves
    // PJ002.
    const QList<Case> cases{
        {"state", {{form->cbxPK, QStringLiteral("兑现")}}, {QStringLiteral("PJ003")}},
        {"kind", {{form->cbxPB, QStringLiteral("汇票")}}, {QStringLiteral("PJ'5"), QStringLiteral("PJ002"), QStringLiteral("PJ003")}},
        // "up to" the 31st takes the whole day, and the bounds hold on both sides
        {"due range", {{form->edtDQ1, QStringLiteral("20260305")}, {form->edtDQ2, QStringLiteral("20260331")}},
         {QStringLiteral("PJ'5"), QStringLiteral("PJ001"), QStringLiteral("PJ002")}},
        {"customer with a quote", {{form->cbxKH, QStringLiteral("O'Brien")}},
         {QStringLiteral("PJ'5"), QStringLiteral("PJ002"), QStringLiteral("PJ004")}},
        {"customer and kind and due from", {{form->cbxKH, QStringLiteral("O'Brien")}, {form->cbxPB, QStringLiteral("汇票")},
                                            {form->edtDQ1, QStringLiteral("20260311")}},
         {QStringLiteral("PJ002")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every condition box is emptied before each case, so only the current case's conditions
        // apply.
        for (QWidget *box : {static_cast<QWidget *>(form->cbxPK), static_cast<QWidget *>(form->cbxPB),
                             static_cast<QWidget *>(form->cbxKH)})
            static_cast<QLineEdit *>(box)->clear();
        form->edtDQ1->clear();
        form->edtDQ2->clear();
        setConditions(form, c.typed);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
        // meoLogic's text is printed next to a mismatch to help read the failure.
        EXPECT_EQ(shownNotes(form), c.expected) << form->meoLogic->toPlainText().toStdString();
    }
}

TEST_F(NotesListTest, CashingANoteStoresItsHistoryLineAndState)
{
    // A user name with a quote checks that the changed-by field of the new history row is stored
    // as given.
    db.params().setValue(QStringLiteral("username"), QStringLiteral("王'五"));
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    // The line is found by note number, not by a fixed position, and must be shown before it is
    // clicked.
    const int line = lineOf(form, QStringLiteral("PJ'5"));
    ASSERT_GT(line, 0);
    OperatorClicksLine(form->Grid1, line);
    // The cashing panel must open with its date box focused. The date is typed after Home, then
    // the remark is clicked and typed, and OK stores them. If the panel is still open afterwards,
    // reject closes it so the modal wait ends.
    WhenModalShows([=](QWidget *panel) {
        ASSERT_EQ(panel, form->palDX);
        EXPECT_TRUE(panel->windowTitle().startsWith(QStringLiteral("票据兑现")));
        ASSERT_EQ(QApplication::focusWidget(), form->edtDXRQ);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        OperatorTypes(QStringLiteral("20260312"));
        QTest::mouseClick(form->edtDXBZ, Qt::LeftButton);
        OperatorTypes(QStringLiteral("it's paid"));
        QTest::mouseClick(form->btnDXOK, Qt::LeftButton);
        QApplication::processEvents();
        if (form->palDX->isVisible())
            form->palDX->reject();
    });
    OperatorPresses(form->aDX);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    // Cashing sets the note's state and appends a second history row with the typed date, the user
    // name and the remark, with the quotes kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码=?"), {QStringLiteral("PJ'5")}), QStringLiteral("兑现"));
    EXPECT_EQ(history(QStringLiteral("PJ'5")),
              (QStringList{QStringLiteral("收票|2026-01-15|李四|"), QStringLiteral("兑现|2026-03-12|王'五|it's paid")}));
    // the other notes are untouched and the list shows the new state
    EXPECT_EQ(count(QStringLiteral("YSPJB_ITEM")), 6);
    // Column 1 of the list shows the state; the line is looked up again instead of reusing the
    // earlier one.
    EXPECT_EQ(form->Grid1->Cells(1, lineOf(form, QStringLiteral("PJ'5"))), QStringLiteral("兑现"));
}

TEST_F(NotesListTest, DiscountAndVoidStoreTheirStatesAndCancelStoresNothing)
{
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    OperatorClicksLine(form->Grid1, lineOf(form, QStringLiteral("PJ001")));
    // Only the interest-loss box is filled before OK; the history row then takes today's date and
    // the remark text built from that amount.
    WhenModalShows([=](QWidget *panel) {
        ASSERT_EQ(panel, form->palTX);
        QTest::mouseClick(form->edtTXLXBB, Qt::LeftButton);
        OperatorTypes(QStringLiteral("3.5"));
        QTest::mouseClick(form->btnTXOK, Qt::LeftButton);
        QApplication::processEvents();
        if (form->palTX->isVisible())
            form->palTX->reject();
    });
    OperatorPresses(form->aTX);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码='PJ001'")), QStringLiteral("贴现"));
    // The expected row is first built with an empty changed-by field, then "||" is replaced to
    // insert the fixture's user name. For example, "贴现|<today>||损失利息(本币):3.5" becomes
    // "贴现|<today>|<user>|损失利息(本币):3.5".
    EXPECT_EQ(history(QStringLiteral("PJ001")).value(1),
              QStringLiteral("贴现|%1||损失利息(本币):3.5").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
                  .replace(QStringLiteral("||"), QStringLiteral("|王五|")));

    OperatorClicksLine(form->Grid1, lineOf(form, QStringLiteral("PJ002")));
    // Rejecting the voiding panel must store nothing: the state stays 收票 and the history keeps its
    // single row.
    WhenModalShows([=](QWidget *panel) {
        ASSERT_EQ(panel, form->palZF);
        EXPECT_TRUE(panel->windowTitle().startsWith(QStringLiteral("票据转付")));
        form->palZF->reject();
    });
    OperatorPresses(form->aZF);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码='PJ002'")), QStringLiteral("收票"));
    EXPECT_EQ(history(QStringLiteral("PJ002")).size(), 1);

    // The same note stays selected; pressing OK with no other input voids it and appends a second
    // history row.
    WhenModalShows([=](QWidget *) {
        QTest::mouseClick(form->btnZFOK, Qt::LeftButton);
        QApplication::processEvents();
        if (form->palZF->isVisible())
            form->palZF->reject();
    });
    OperatorPresses(form->aZF);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码='PJ002'")), QStringLiteral("作废"));
    EXPECT_EQ(history(QStringLiteral("PJ002")).size(), 2);
}

TEST_F(NotesListTest, DoubleClickOpensTheNoteInItsBillForm)
{
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    const int line = lineOf(form, QStringLiteral("PJ'5"));
    ASSERT_GT(line, 0);
    OperatorClicksLine(form->Grid1, line);
    const QRect cell = form->Grid1->visualRect(form->Grid1->model()->index(line - 1, 0));
    QTest::mouseDClick(form->Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    QMdiSubWindow *sub = area.activeSubWindow();
    auto *bill = sub ? qobject_cast<recpay::TfdYSPJ *>(sub->widget()) : nullptr;
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->edtKHName->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(bill->cbxPB->text(), QStringLiteral("汇票"));
}

TEST_F(NotesListTest, StateChangesTakeTheRightToModifyNotes)
{
    QString permissions = db.params().value(QStringLiteral("quanxian"));
    // The notes-bill slot gets only the Enter and Browse bits, so the list opens but the cash,
    // discount and void actions are all disabled.
    permissions[recpay::TfdYSPJ::kFunction - 1] = QChar((1 << Permissions::Enter) | (1 << Permissions::Browse));
    db.params().setValue(QStringLiteral("quanxian"), permissions);
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    for (QAction *a : {form->aDX, form->aTX, form->aZF})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    OperatorClicksLine(form->Grid1, lineOf(form, QStringLiteral("PJ001")));
    // Pressing the disabled cash action still leaves the single history row.
    OperatorPresses(form->aDX);
    EXPECT_EQ(history(QStringLiteral("PJ001")).size(), 1);
}

TEST_F(NotesListTest, VoidingANoteAlreadyCashedAsksFirst)
{
    // The note is marked cashed directly in the table before the list opens, so the list reads
    // that state when it loads.
    db.exec(QStringLiteral("UPDATE YSPJB SET 票况='兑现' WHERE 票据号码='PJ001'"));
    TfPJMake *form = openList();
    ASSERT_TRUE(form);
    OperatorClicksLine(form->Grid1, lineOf(form, QStringLiteral("PJ001")));
    // No: the panel does not open and nothing changes.
    dialogs.answers << DialogService::No;
    OperatorPresses(form->aZF);
    // The question names the note number and is asked before any panel shows.
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("票据 PJ001 已经兑现,确定要作废吗?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码='PJ001'")), QStringLiteral("兑现"));
    // Yes: the voiding panel opens as for any note.
    dialogs.answers << DialogService::Yes;
    WhenModalShows([=](QWidget *) {
        QTest::mouseClick(form->btnZFOK, Qt::LeftButton);
        QApplication::processEvents();
        if (form->palZF->isVisible())
            form->palZF->reject();
    });
    OperatorPresses(form->aZF);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码='PJ001'")), QStringLiteral("作废"));
    // A note not yet cashed is voided without the question.
    dialogs.questions.clear();
    OperatorClicksLine(form->Grid1, lineOf(form, QStringLiteral("PJ002")));
    // The panel is rejected at once, since this part only checks that no question came before it.
    WhenModalShows([=](QWidget *) { form->palZF->reject(); });
    OperatorPresses(form->aZF);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
}
