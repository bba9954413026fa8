/*
 * A dialog for a report's columns. It holds a checklist of table columns, a list of grouping
 * columns, a checklist of summed columns and a sum-all box. The constructor fills these from
 * comma-separated settings, and checking or unchecking a column adds or removes its total entry.
 * The getters turn the lists back into settings strings. ChooseReportColumns runs the dialog
 * modally and writes back only on accept, optionally reading the table's columns first.
 */
#include "setcolum.h"

#include "dberror.h"
#include "dialogservice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each item keeps its type code, so fieldChanged can decide whether a column checked later may be
// summed.
constexpr int TypeRole = Qt::UserRole;

QStringList SplitList(const QString &text)
{
    // Groups may be separated by commas, spaces or newlines. Groups() writes newlines, and "A,
    // B\nC" reads as A, B and C.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

QListWidgetItem *CheckItem(QListWidget *list, const QString &text, int code, bool checked)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(TypeRole, code);
    // ItemIsEditable is left out, so column names cannot be changed in the list.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QStringList CheckedTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

} // namespace

TfSetColum::TfSetColum(const TableColumns &table, const QString &columns, const QString &groups, bool sumAll,
                       const QString &totals, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("fSetColum"));
    setWindowTitle(QStringLiteral("报表项目"));

    lstField = new QListWidget(this);
    lstField->setObjectName(QStringLiteral("lstField"));
    lstGroup = new QListWidget(this);
    lstGroup->setObjectName(QStringLiteral("lstGroup"));
    lstTotal = new QListWidget(this);
    lstTotal->setObjectName(QStringLiteral("lstTotal"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(">>(&L)"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("<<(&R)"));
    chkSumAll = new QCheckBox(QStringLiteral("统计总数"), this);
    chkSumAll->setObjectName(QStringLiteral("chkSumAll"));
    btnOk = new QPushButton(QStringLiteral("确定(&y)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnExit = new QPushButton(QStringLiteral("退出(&x)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    auto *fieldBox = new QGroupBox(QStringLiteral("栏目项"), this);
    (new QVBoxLayout(fieldBox))->addWidget(lstField);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(SpeedButton1);
    moves->addWidget(SpeedButton2);
    moves->addStretch(1);
    auto *groupBox = new QGroupBox(QStringLiteral("分栏项"), this);
    auto *groupLayout = new QVBoxLayout(groupBox);
    groupLayout->addWidget(lstGroup);
    groupLayout->addWidget(chkSumAll);
    auto *totalBox = new QGroupBox(QStringLiteral("汇总项"), this);
    (new QVBoxLayout(totalBox))->addWidget(lstTotal);
    auto *lists = new QHBoxLayout;
    lists->addWidget(fieldBox);
    lists->addLayout(moves);
    lists->addWidget(groupBox);
    lists->addWidget(totalBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // Columns and totals are split on commas only, without trimming, so names must match the
    // table's names exactly.
    const QStringList shown = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList summed = totals.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The list follows the table's column order. Saved names missing from the table drop out, and
    // totals are offered only for shown columns that can be summed.
    for (int i = 0; i < table.names.size(); ++i) {
        const QString &name = table.names[i];
        const bool checked = shown.contains(name);
        CheckItem(lstField, name, table.codes.value(i), checked);
        if (checked && FieldTypeCode::IsSummable(table.codes.value(i)))
            CheckItem(lstTotal, name, table.codes.value(i), summed.contains(name));
    }
    // Group names are not checked against the table or the shown columns.
    lstGroup->addItems(SplitList(groups));
    chkSumAll->setChecked(sumAll);
    if (lstField->count() > 0)
        lstField->setCurrentRow(0);

    // Connected after filling, so the initial check states do not call fieldChanged.
    connect(lstField, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { fieldChanged(item); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { addGroup(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { removeGroup(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

int TfSetColum::totalIndex(const QString &name) const
{
    for (int i = 0; i < lstTotal->count(); ++i)
        if (lstTotal->item(i)->text() == name)
            return i;
    return -1;
}

void TfSetColum::fieldChanged(QListWidgetItem *item)
{
    const int at = totalIndex(item->text());
    if (item->checkState() == Qt::Checked) {
        // Checking a summable column appends an unchecked total entry at the end, unless one
        // exists.
        if (at < 0 && FieldTypeCode::IsSummable(item->data(TypeRole).toInt()))
            CheckItem(lstTotal, item->text(), item->data(TypeRole).toInt(), false);
    } else if (at >= 0) {
        // takeItem hands over the item, which is then deleted.
        delete lstTotal->takeItem(at);
    }
}

void TfSetColum::addGroup()
{
    QListWidgetItem *item = lstField->currentItem();
    // Only a checked column can become a group, and a group is never added twice.
    if (!item || item->checkState() != Qt::Checked)
        return;
    if (lstGroup->findItems(item->text(), Qt::MatchExactly).isEmpty())
        lstGroup->addItem(item->text());
}

void TfSetColum::removeGroup()
{
    if (QListWidgetItem *item = lstGroup->currentItem())
        delete lstGroup->takeItem(lstGroup->row(item));
}

QString TfSetColum::Columns() const { return CheckedTexts(lstField).join(QLatin1Char(',')); }

QString TfSetColum::Groups() const
{
    QStringList out;
    for (int i = 0; i < lstGroup->count(); ++i)
        out << lstGroup->item(i)->text();
    // Groups are joined with newlines while columns and totals use commas. SplitList reads both
    // forms back.
    return out.join(QLatin1Char('\n'));
}

QString TfSetColum::Totals() const { return CheckedTexts(lstTotal).join(QLatin1Char(',')); }

bool TfSetColum::SumAll() const { return chkSumAll->isChecked(); }

bool ChooseReportColumns(TVXDataSetSpool &pool, const QString &table, QString &columns, QString &groups,
                         bool &sumAll, QString &totals, QWidget *parent)
{
    TableColumns fields;
    try {
        // On a read error the dialog is not shown and the output arguments stay unchanged.
        fields = ReadTableColumns(pool, table);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return false;
    }
    return ChooseReportColumns(fields, columns, groups, sumAll, totals, parent);
}

bool ChooseReportColumns(const TableColumns &fields, QString &columns, QString &groups, bool &sumAll,
                         QString &totals, QWidget *parent)
{
    TfSetColum dialog(fields, columns, groups, sumAll, totals, parent);
    // On cancel the arguments keep their values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    columns = dialog.Columns();
    groups = dialog.Groups();
    totals = dialog.Totals();
    sumAll = dialog.SumAll();
    return true;
}
