/*
 * Checks the control-walk helpers over widget trees built from ProbeControl and the edit, date and
 * label controls. SendToControls sends one CDBDataAware action to the controls under a list of
 * roots in order, stops at the first failed save and returns 1, or 0 when all succeed.
 * FindControlByField returns the first control bound to a field name. BuildWhereClause turns each
 * filled, named control's Hint and value into an SQL condition through an SqliteDialect.
 */
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdblabel.h"
#include "controlwalk.h"
#include "fakedialogservice.h"
#include "recordset.h"
#include "sqldialect.h"

#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A control that records what it was asked and answers a save with a scripted result.
class ProbeControl : public QWidget, public CDBDataAware {
public:
    // Counts the saves and clears it receives. Every save answers with saveOk, whatever the record
    // and tag are.
    ProbeControl(QWidget *parent, QString field, bool saveOk = true)
        : QWidget(parent), field(std::move(field)), saveOk(saveOk) {}
    bool cdbSaveData(Recordset &, int) override
    {
        ++saves;
        return saveOk;
    }
    void cdbClearData() override { ++clears; }
    QString cdbFieldName() const override { return field; }
    QString field;
    bool saveOk;
    int saves = 0;
    int clears = 0;
};

TEST(SendToControls, StopsAtTheFirstFailureAndLaterControlsReceiveNothing)
{
    FakeDialogService dialogs;
    QWidget panel;
    auto *a = new ProbeControl(&panel, QStringLiteral("a"));
    auto *b = new ProbeControl(&panel, QStringLiteral("b"), false);
    auto *c = new ProbeControl(&panel, QStringLiteral("c"));
    QWidget other;
    auto *d = new ProbeControl(&other, QStringLiteral("d"));
    SqliteDialect dialect;
    Recordset record(QSqlDatabase(), &dialect);

    // b fails, so the walk returns 1 and c, after b under the same root, is never asked. Neither
    // is d under the next root.
    EXPECT_EQ(SendToControls({&panel, &other}, CDBDataAware::CDBSaveData, &record, false, 1), 1);
    EXPECT_EQ(a->saves, 1);
    EXPECT_EQ(b->saves, 1);
    EXPECT_EQ(c->saves, 0);
    EXPECT_EQ(d->saves, 0);

    b->saveOk = true;
    // A null root is skipped, every save succeeds and the walk returns 0, so the second root's
    // control is reached.
    EXPECT_EQ(SendToControls({nullptr, &panel, &other}, CDBDataAware::CDBSaveData, &record, false, 1), 0);
    EXPECT_EQ(d->saves, 1);
}

TEST(SendToControls, RecursiveReachesNestedControlsAndKeepsAParentsOwnFailure)
{
    QWidget form;
    // box is a data-aware control that also has a child control, while nested sits under a plain
    // widget.
    auto *box = new ProbeControl(&form, QStringLiteral("box"), false);
    auto *inner = new ProbeControl(box, QStringLiteral("inner"));
    auto *panel = new QWidget(&form);
    auto *nested = new ProbeControl(panel, QStringLiteral("nested"));
    SqliteDialect dialect;
    Recordset record(QSqlDatabase(), &dialect);

    // A flat walk reaches only the direct children of each root. inner's count stays at 1 after
    // both walks, so the flat walk did not reach inner either.
    EXPECT_EQ(SendToControls({&form}, CDBDataAware::CDBClearData, nullptr, false, 1), 0);
    EXPECT_EQ(nested->clears, 0);
    EXPECT_EQ(SendToControls({&form}, CDBDataAware::CDBClearData, nullptr, true, 1), 0);
    EXPECT_EQ(nested->clears, 1);
    EXPECT_EQ(inner->clears, 1);

    // box fails its own save, so the recursive walk returns 1 before it visits box's child or the
    // later panel.
    EXPECT_EQ(SendToControls({&form}, CDBDataAware::CDBSaveData, &record, true, 1), 1);
    EXPECT_EQ(inner->saves, 0);
    EXPECT_EQ(nested->saves, 0);
}

TEST(FindControlByField, FindsFirstMatchInOrderSkippingToolBarsAndNamelessControls)
{
    QWidget form;
    auto *bar = new QToolBar(&form);
    auto *inBar = new ProbeControl(bar, QStringLiteral("客户"));
    auto *nameless = new ProbeControl(&form, QString());
    auto *panel = new QWidget(&form);
    auto *nested = new ProbeControl(panel, QStringLiteral("客户"));
    auto *later = new ProbeControl(&form, QStringLiteral("客户"));
    (void)inBar;

    // The flat search skips the control inside the toolbar, though it comes first, and returns the
    // direct child.
    EXPECT_EQ(FindControlByField({&form}, QStringLiteral("客户"), false), later);
    // The recursive search visits panel before later, so the nested match wins.
    EXPECT_EQ(FindControlByField({&form}, QStringLiteral("客户"), true), nested);
    // An empty field name finds nothing, even though nameless has an empty field name.
    EXPECT_EQ(FindControlByField({&form}, QString(), true), nullptr);
    EXPECT_EQ(FindControlByField({&form}, QStringLiteral("没有"), true), nullptr);
    (void)nameless;
}

TEST(BuildWhereClause, DatePickerAndLikeEditGiveTheExactCondition)
{
    SqliteDialect dialect;
    QWidget panel;
    auto *picker = new TCDBDateTimePicker(&panel);
    picker->FieldName = QStringLiteral("日期");
    picker->Hint = QStringLiteral(">=");
    picker->SetDateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    auto *edit = new TCDBEdit(&panel);
    edit->FieldName = QStringLiteral("单号");
    edit->Hint = QStringLiteral("LIKE");
    edit->setText(QStringLiteral("A1"));
    auto *empty = new TCDBEdit(&panel);
    empty->FieldName = QStringLiteral("客户");
    empty->Hint = QStringLiteral("=");
    auto *nameless = new TCDBEdit(&panel);
    nameless->setText(QStringLiteral("skip"));

    // The picker gives field, hint and the dialect's date literal. LIKE becomes lowercase "like"
    // with the text quoted and "%" appended, the conditions are joined by " AND ", and the whole
    // ends with a space. The empty edit and the control with no field name add nothing.
    const QString expected = QStringLiteral("日期 >= ") + dialect.dateTimeLiteral(picker->dateTime())
                             + QStringLiteral(" AND 单号 like 'A1%' ");
    EXPECT_EQ(BuildWhereClause(&panel, dialect), expected);
}

TEST(BuildWhereClause, QuotesTextsAndUsesTheCallbackWhenGiven)
{
    SqliteDialect dialect;
    QWidget panel;
    auto *edit = new TCDBEdit(&panel);
    edit->FieldName = QStringLiteral("客户");
    edit->Hint = QStringLiteral("=");
    edit->setText(QStringLiteral("O'Brien"));
    // A quote in the text is doubled inside the SQL literal.
    EXPECT_EQ(BuildWhereClause(&panel, dialect), QStringLiteral("客户= 'O''Brien' "));

    auto *second = new TCDBEdit(&panel);
    second->FieldName = QStringLiteral("仓库");
    second->setText(QStringLiteral("一号"));
    // The callback's text replaces the control's own condition. For 客户 it returns only blanks, and
    // that control is then left out altogether, so the result holds the 仓库 condition alone.
    const QString built = BuildWhereClause(&panel, dialect, [](QWidget *, const QString &field) {
        return field == QStringLiteral("仓库") ? QStringLiteral("仓库 IN ('一号')") : QStringLiteral("  ");
    });
    EXPECT_EQ(built, QStringLiteral("仓库 IN ('一号') "));
}

TEST(BuildWhereClause, NothingFilledGivesTheEmptyText)
{
    SqliteDialect dialect;
    QWidget panel;
    auto *edit = new TCDBEdit(&panel);
    edit->FieldName = QStringLiteral("单号");
    edit->Hint = QStringLiteral("like");
    auto *label = new TCDBLabel(&panel);
    label->SetCaption(QStringLiteral("无字段"));
    // An edit with no text and a label with no field add no condition, so the result is the empty
    // text; a null panel gives the same.
    EXPECT_EQ(BuildWhereClause(&panel, dialect), QString());
    EXPECT_EQ(BuildWhereClause(nullptr, dialect), QString());
}

}  // namespace
