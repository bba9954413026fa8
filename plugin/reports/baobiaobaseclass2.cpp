/*
 * Builds the condition panel of a report form and runs the report from it. Two radio buttons
 * switch between grpDefault, whose quick-condition boxes are declared through AddQuickCondition,
 * and grpUser, whose field, operator and value pieces AddCondition appends to the memo meoLogic.
 * On confirm, quick mode first rewrites the memo from grpDefault's boxes, then RefreshData runs.
 * RefreshFromTable parses the memo over the table's own columns, keeps only own columns from the
 * grid's layout, runs the statement with bound values and totals Grid1. SetColumns rewrites
 * Grid1's columns, totals and groups from the column setup dialog and refreshes.
 */
#include "baobiaobaseclass2.h"

#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "permissions.h"
#include "gridhelpers.h"
#include "reportcolumns.h"
#include "sessionparams.h"
#include "setcolum.h"
#include "sqldialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// A named combo owned by parent holding items in order; an empty list gives an empty combo.
QComboBox *ListCombo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

} // namespace

// The base constructor has already made grpQuery and grpQueryBody, which the panel is built into.
TfbiaoBaseClass2::TfbiaoBaseClass2(QWidget *parent) : TfbiaoBaseClass(parent)
{
    buildConditionPanel();
    connect(aSetColumn, &QAction::triggered, this, [this] { SetColumns(); });
}

void TfbiaoBaseClass2::buildConditionPanel()
{
    radDefault = new QRadioButton(QStringLiteral("快捷条件"), grpQuery);
    radDefault->setObjectName(QStringLiteral("radDefault"));
    // Quick mode is the starting mode, so grpUser is hidden explicitly below: toggled only fires
    // on a change.
    radDefault->setChecked(true);
    radUser = new QRadioButton(QStringLiteral("自定条件"), grpQuery);
    radUser->setObjectName(QStringLiteral("radUser"));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(radDefault);
    kinds->addWidget(radUser);
    kinds->addStretch(1);

    grpDefault = new QGroupBox(QStringLiteral("快捷条件"), grpQuery);
    grpDefault->setObjectName(QStringLiteral("grpDefault"));
    // Parented to grpDefault so that grpDefault->layout() returns this grid for AddQuickCondition.
    new QGridLayout(grpDefault);

    grpUser = new QGroupBox(QStringLiteral("自定条件"), grpQuery);
    grpUser->setObjectName(QStringLiteral("grpUser"));
    // The empty first item means no bracket by default.
    cGH1 = ListCombo(grpUser, QStringLiteral("cGH1"), {QString(), QStringLiteral("("), QStringLiteral(")")});
    cField = ListCombo(grpUser, QStringLiteral("cField"), {});
    cField->setMinimumWidth(120);
    cLogic = ListCombo(grpUser, QStringLiteral("cLogic"),
                       {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="),
                        QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("LIKE")});
    cIsValue = ListCombo(grpUser, QStringLiteral("cIsValue"), {QStringLiteral("是"), QStringLiteral("否")});
    // With no choice made, the text is empty, not "否", so the value is quoted and a date mask may
    // apply, as for "是".
    cIsValue->setCurrentIndex(-1);
    cValue = new TCDBInplaceGridComboBox(grpUser);
    cValue->setObjectName(QStringLiteral("cValue"));
    cValue->CanInput = true;
    cValue->setMinimumWidth(120);
    cGH2 = ListCombo(grpUser, QStringLiteral("cGH2"), {QString(), QStringLiteral("("), QStringLiteral(")")});
    radFull = new QRadioButton(QStringLiteral("空值"), grpUser);
    radFull->setObjectName(QStringLiteral("radFull"));
    // "空值" is the starting connector, which AddCondition accepts only while the memo is empty.
    radFull->setChecked(true);
    radAnd = new QRadioButton(QStringLiteral("并且"), grpUser);
    radAnd->setObjectName(QStringLiteral("radAnd"));
    radOr = new QRadioButton(QStringLiteral("或者"), grpUser);
    radOr->setObjectName(QStringLiteral("radOr"));
    bAdd = new QPushButton(QStringLiteral("增加条件"), grpUser);
    bAdd->setObjectName(QStringLiteral("bAdd"));
    bAdd->setAutoDefault(false);
    chkRefresh = new QCheckBox(QStringLiteral("实时数据"), grpUser);
    chkRefresh->setObjectName(QStringLiteral("chkRefresh"));

    auto *row = new QGridLayout(grpUser);
    const QStringList captions{QStringLiteral("括号"), QStringLiteral("字段"), QStringLiteral("条件"),
                               QStringLiteral("字段值"), QStringLiteral("值"), QStringLiteral("括号")};
    for (int i = 0; i < captions.size(); ++i)
        row->addWidget(new QLabel(captions[i], grpUser), 0, i);
    const QList<QWidget *> inputs{cGH1, cField, cLogic, cIsValue, cValue, cGH2};
    for (int i = 0; i < inputs.size(); ++i)
        row->addWidget(inputs[i], 1, i);
    auto *connectors = new QHBoxLayout;
    connectors->addWidget(new QLabel(QStringLiteral("关联条件"), grpUser));
    connectors->addWidget(radFull);
    connectors->addWidget(radAnd);
    connectors->addWidget(radOr);
    connectors->addStretch(1);
    connectors->addWidget(chkRefresh);
    connectors->addWidget(bAdd);
    // The connector row spans all six caption columns.
    row->addLayout(connectors, 2, 0, 1, int(captions.size()));
    grpUser->hide();

    meoLogic = new QPlainTextEdit(grpQuery);
    meoLogic->setObjectName(QStringLiteral("meoLogic"));
    QPalette grey = meoLogic->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    meoLogic->setPalette(grey);
    meoLogic->setFixedHeight(60);
    BitBtn3 = new QPushButton(QStringLiteral("清空条件"), grpQuery);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(meoLogic, 1);
    memoRow->addWidget(BitBtn3);

    grpQueryBody->addLayout(kinds);
    grpQueryBody->addWidget(grpDefault);
    grpQueryBody->addWidget(grpUser);
    grpQueryBody->addLayout(memoRow);

    // radUser is exclusive with radDefault, so checking it emits toggled(false) here. The popup is
    // resized only when grpQuery sits in a window other than the form's, i.e. while the condition
    // dialog shows it.
    connect(radDefault, &QRadioButton::toggled, this, [this](bool on) {
        grpDefault->setVisible(on);
        grpUser->setVisible(!on);
        if (QWidget *popup = grpQuery->window(); popup != window())
            popup->adjustSize();
    });
    connect(BitBtn3, &QPushButton::clicked, meoLogic, &QPlainTextEdit::clear);
    connect(bAdd, &QPushButton::clicked, this, [this] { AddCondition(); });
    // Choosing a field reloads cValue's list of that field's values.
    connect(cField, &QComboBox::currentIndexChanged, this, [this] { fieldChanged(); });
}

TCDBInplaceGridComboBox *TfbiaoBaseClass2::AddQuickCondition(const QString &caption, const QString &objectName,
                                                              const QString &field, int columns, const QString &list)
{
    using B = ConditionField;
    // The box goes into grpDefault's grid; its list, when given, is read when the form is created,
    // not here.
    return AddConditionBox<TCDBInplaceGridComboBox>(
        {B::Lookup, objectName, field, caption, list, columns,
         B::Typed | B::KeepBlankRows | B::Operators | B::Confirms | B::Wide, {}, QStringLiteral("="), 160},
        grpDefault->layout());
}

QString TfbiaoBaseClass2::Condition() const { return meoLogic->toPlainText(); }

void TfbiaoBaseClass2::SetCondition(const QString &condition) { meoLogic->setPlainText(condition); }

QStringList TfbiaoBaseClass2::OwnColumns()
{
    // The columns are cached in m_columns; an empty result, from failure or from a table with no
    // columns, is read again on the next call.
    if (m_columns.names.isEmpty() && !FILEINFO->TableName.isEmpty() && HasSession()) {
        try {
            m_columns = ReadTableColumns(pool(), FILEINFO->TableName);
        } catch (const DbError &) {
            // No columns: every condition that names one is refused.
        }
    }
    return m_columns.names;
}

bool TfbiaoBaseClass2::ReadCondition(ParsedCondition &condition)
{
    // The memo text is left as it is whether or not it parses.
    condition = ParseReportCondition(Condition(), OwnColumns());
    if (!condition.ok)
        ShowInfo(condition.message);
    return condition.ok;
}

void TfbiaoBaseClass2::FormCreated() { LoadFieldList(); }

// Also refreshes the m_columns cache that OwnColumns reuses.
void TfbiaoBaseClass2::LoadFieldList()
{
    if (FILEINFO->TableName.isEmpty() || !HasSession())
        return;
    try {
        m_columns = ReadTableColumns(pool(), FILEINFO->TableName);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return;
    }
    // Blocks currentIndexChanged so that clearing and filling do not run fieldChanged; index -1
    // leaves no field chosen, so no value list is read until the operator picks one.
    const QSignalBlocker block(cField);
    cField->clear();
    for (int i = 0; i < m_columns.names.size(); ++i)
        cField->addItem(m_columns.names[i], m_columns.codes.value(i));
    cField->setCurrentIndex(-1);
}

void TfbiaoBaseClass2::fieldChanged()
{
    const QString field = cField->currentText();
    if (field.isEmpty())
        return;
    // The row limit of the value list: a missing, zero or non-numeric BBYS gives 1000.
    int n = params().value(QStringLiteral("BBYS")).toInt();
    if (n == 0)
        n = 1000;
    // A date field whose value is not marked "否" gets the mask 0000-00-00.
    const bool dateValue = FieldTypeCode::IsDate(cField->currentData().toInt()) && cIsValue->currentText() != QStringLiteral("否");
    cValue->setInputMask(dateValue ? QStringLiteral("0000-00-00;_") : QString());
    // The field is one of cField's items, i.e. a column of FILEINFO's table. For field NAME and
    // table T: SELECT NAME FROM T GROUP BY NAME ORDER BY NAME, limited by the dialect to n rows.
    const QString sql = pool().dialect().limitRows(
        QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 ORDER BY %1").arg(field, FILEINFO->TableName), n);
    try {
        FillLookupGrid(pool(), sql, 1, *cValue, true);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

// The memo is not checked here; ReadCondition parses it before any statement runs.
void TfbiaoBaseClass2::AddCondition()
{
    const QString current = meoLogic->toPlainText().trimmed();
    if (!current.isEmpty() && radFull->isChecked()) {
        DialogService::instance().showMessage(QStringLiteral("已经存在条件,关联条件不能为空值"));
        return;
    }
    QString connector;
    // "空值" with an empty memo adds no connector; otherwise 并且 gives AND and 或者 gives OR.
    if (!current.isEmpty())
        connector = radAnd->isChecked() ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    const QString text = cValue->text();
    // "否" puts the typed text in as it is; any other choice puts in the dialect's quoted form of
    // the text.
    const QString value = cIsValue->currentText() == QStringLiteral("否") ? text : pool().dialect().quoteText(text);
    // E.g. empty memo, "(", NAME, "=", 是, abc, ")" gives "(NAME = " plus the quoted abc plus ")";
    // a following piece with 并且 starts with " AND ".
    const QString piece = connector + cGH1->currentText() + cField->currentText() + QLatin1Char(' ')
                          + cLogic->currentText() + QLatin1Char(' ') + value + cGH2->currentText();
    meoLogic->setPlainText(current + piece);
    // "实时数据" runs the report right after each added piece.
    if (chkRefresh->isChecked())
        RefreshData();
}

void TfbiaoBaseClass2::BitBtn1Click()
{
    // In custom mode the memo is run as it stands.
    if (radDefault->isChecked()) {
        // Laying the text out again costs more than the comparison when nothing changed.
        const QString where = BuildWhereClause(grpDefault, pool().dialect());
        if (meoLogic->toPlainText() != where)
            meoLogic->setPlainText(where);
    }
    RefreshData();
}

void TfbiaoBaseClass2::SetColumns()
{
    if (!CheckRight(Permissions::ColumnSetup))
        return;
    // The current titles, the titles of total columns with a trailing comma each, the group
    // columns and the overall total go into the dialog, which edits them in place.
    QString columns = Grid1->GetSQLDATA();
    QString totals;
    for (int c = 0; c < Grid1->ColCount(); ++c)
        if (Grid1->Columns(c).Total())
            totals += Grid1->Cells(c, 0) + QLatin1Char(',');
    QString groups = Grid1->GetGroupCol();
    bool sumAll = Grid1->Total;
    TableColumns fields;
    // Nothing changes when the columns cannot be read or the dialog is cancelled.
    if (!ReportColumns(fields) || !ChooseReportColumns(fields, columns, groups, sumAll, totals, this))
        return;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList items = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList summed = totals.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Group columns may be separated by commas or by whitespace; titles and totals only by commas.
    const QStringList grouped = groups.split(separators, Qt::SkipEmptyParts);
    // The grid is rebuilt with one column per chosen title, in order, titles in row 0.
    Grid1->SetColCount(int(items.size()));
    for (int c = 0; c < items.size(); ++c)
        Grid1->SetCells(c, 0, items[c]);
    for (int c = 0; c < Grid1->ColCount(); ++c) {
        TCDColumn column = Grid1->Columns(c);
        const QString title = Grid1->Cells(c, 0);
        column.SetTotal(summed.contains(title));
        // The group level is the 1-based position in the group list, 0 when not grouped: groups "A
        // B" give A 1 and B 2.
        column.SetGroup(int(grouped.indexOf(title)) + 1);
    }
    Grid1->Total = sumAll;
    RefreshData();
}

// The default offers the table's columns; a read failure shows the database's text and returns
// false.
bool TfbiaoBaseClass2::ReportColumns(TableColumns &columns)
{
    try {
        columns = ReadTableColumns(pool(), FILEINFO->TableName);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return false;
    }
    return true;
}

bool TfbiaoBaseClass2::RefreshFromTable()
{
    ParsedCondition where;
    // A refused condition stops here, so no statement runs.
    if (!ReadCondition(where))
        return false;
    // Titles and groups come from the grid's layout file, which anyone who can write the home
    // folder can change: only the report's own columns reach the statement.
    const QStringList own = OwnColumns();
    const QString layout = Grid1->LayoutFilePath();
    QStringList columns = KeepReportColumns(Grid1->GetSQLDATA().split(QLatin1Char(','), Qt::SkipEmptyParts), own, layout);
    for (QString &column : columns)
        column = ReportColumnSql(column);
    // When no own column is left, the statement selects every column.
    QString sql = QStringLiteral("SELECT  ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(',')))
                  + QStringLiteral(" FROM ") + FILEINFO->TableName;
    // WHERE is added only when the parsed condition has text.
    if (!where.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    QStringList order = KeepReportColumns(Grid1->GetGroupCol().split(QLatin1Char(','), Qt::SkipEmptyParts), own, layout);
    for (QString &column : order)
        column = ReportColumnSql(column);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    // The condition's bound values go with the statement; on failure the grid is not totalled.
    if (!OpenReportStatement(sql, where.values))
        return false;
    Grid1->TotalCol();
    return true;
}
