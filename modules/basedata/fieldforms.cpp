/*
 * Builds master-data editors and lists from field lists. TfFieldEditor's constructor turns each
 * FieldSpec into a data-aware control in a two-column grid and keeps it by column name in
 * m_fields. ValidateRecord reads those controls back through fieldText and checks each filled one
 * by its kind, and AfterSave refuses a renamed key that FindUsage still finds. TfFieldList deletes
 * a row only after the same usage search finds nothing, then announces the change. PairKey,
 * SplitPairKey and CurrentPairOf carry a two-column key as one string joined by 0x1F.
 */
#include "fieldforms.h"

#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "masterdatanotice.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "recordset.h"
#include "reportgridfill.h"

#include <QGridLayout>
#include <QLabel>

namespace basedata {

namespace {

// The specs hold UTF-8 C strings (Chinese column names and statements), so they are decoded as
// UTF-8.
QString Text(const char *s) { return QString::fromUtf8(s); }

} // namespace

// Joins the parts with the control character 0x1F, which SplitPairKey looks for: "A" and "B" give
// A, 0x1F, B.
QString PairKey(const QString &first, const QString &second) { return first + QLatin1Char('\x1f') + second; }

// Splits at the first 0x1F, so the rest, any further separators included, goes to second; a key
// without one leaves both outputs untouched and returns false.
bool SplitPairKey(const QString &key, QString &first, QString &second)
{
    const int at = int(key.indexOf(QLatin1Char('\x1f')));
    if (at < 0)
        return false;
    first = key.left(at);
    second = key.mid(at + 1);
    return true;
}

bool CurrentPairOf(TCDGrid *grid, const QString &firstCaption, const QString &secondCaption, QString &first,
                   QString &second)
{
    const int firstColumn = ColumnIndexByCaption(*grid, firstCaption);
    const int secondColumn = ColumnIndexByCaption(*grid, secondCaption);
    const int row = grid->Row();
    // Row 0 counts as the heading and a total line carries no key, so both are refused, as is a
    // caption not found; an empty cell in either column also gives false.
    if (firstColumn < 0 || secondColumn < 0 || row < 1 || grid->IsTotalRow(row))
        return false;
    first = grid->Cells(firstColumn, row);
    second = grid->Cells(secondColumn, row);
    return !first.isEmpty() && !second.isEmpty();
}

QString UsageMessage(const QString &what, const QString &key, const QString &verb, const QStringList &lines)
{
    return what + QLatin1Char(' ') + key + QStringLiteral(" 仍在使用,不能") + verb + QStringLiteral(":\n")
           + lines.join(QLatin1Char('\n'));
}

TfFieldEditor::TfFieldEditor(QWidget *parent, const QString &caption, const QString &table, const QString &key,
                             int kind, std::initializer_list<FieldSpec> fields, const QList<UsageSite> *usage)
    : TbasedataForm(parent), m_specs(fields), m_usage(usage)
{
    setWindowTitle(caption);
    FILEINFO->TableName = table;
    FILEINFO->KeyFieldName = key;
    changeKind = kind;
    auto *grid = new QGridLayout(body());
    // Half the field count, rounded up: 5 fields give 3 rows, 4 give 2.
    const int rows = int((m_specs.size() + 1) / 2);
    int index = 0;
    for (const FieldSpec &spec : m_specs) {
        const QString column = Text(spec.column);
        QWidget *control = nullptr;
        switch (spec.kind) {
        case FieldSpec::Memo: {
            auto *memo = new TCDBMemo(body());
            memo->FieldName = column;
            memo->setTabChangesFocus(true);
            memo->setFixedHeight(60);
            control = memo;
            break;
        }
        case FieldSpec::Choice:
        case FieldSpec::Lookup: {
            auto *combo = new TCDBInplaceGridComboBox(body());
            combo->FieldName = column;
            if (spec.kind == FieldSpec::Choice)
                combo->SetItems(Text(spec.list).split(QLatin1Char('|')));
            else {
                // Any text may be typed (the list may be older than the table); the save checks it.
                combo->InitScript = Text(spec.list);
                combo->CanInput = true;
            }
            combo->InitScriptData();
            control = combo;
            break;
        }
        default: {
            auto *edit = new TCDBEdit(body());
            edit->FieldName = column;
            edit->Numeric = spec.kind == FieldSpec::Number || spec.kind == FieldSpec::Whole;
            // A blank Unique field is stored as a missing value rather than empty text;
            // ValidateRecord also skips empty text, so blanks are never compared as duplicates.
            if (spec.kind == FieldSpec::Unique)
                connect(edit, &TCDBCustomEdit::OnDataSave, this, [edit](QObject *, Recordset &record) {
                    if (edit->text().trimmed().isEmpty())
                        record.setValue(edit->FieldName, QVariant());
                });
            control = edit;
            break;
        }
        }
        control->setObjectName(column);
        auto *label = new QLabel(column, body());
        label->setBuddy(control);
        // Fields run down the first column, then the second, so tab order reads like the form.
        const int row = spec.kind == FieldSpec::Memo ? rows : index % rows;
        // With rows = 3, indexes 0 to 2 go in grid column 0 and 3 to 4 in column 2, each control
        // one column right of its label; a memo sits on row `rows`, its control spanning grid
        // columns 1 to 3.
        const int col = spec.kind == FieldSpec::Memo ? 0 : (index / rows) * 2;
        grid->addWidget(label, row, col);
        if (spec.kind == FieldSpec::Memo)
            grid->addWidget(control, row, 1, 1, 3);
        else
            grid->addWidget(control, row, col + 1);
        m_fields.insert(column, control);
        ++index;
    }
    // Tab order: the order of the field list.
    QWidget *previous = nullptr;
    for (const FieldSpec &spec : m_specs) {
        QWidget *control = m_fields.value(Text(spec.column));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // firstControl is set only when there is a field; the height then grows 34 pixels per row from
    // 120, so 3 rows give 222.
    if (!m_specs.isEmpty())
        firstControl = m_fields.value(Text(m_specs.first().column));
    resize(620, 120 + 34 * rows);
}

QString TfFieldEditor::fieldText(const QString &column) const
{
    // A column not in the list, or a control that is not data-aware, yields empty text, which the
    // checks treat as not filled.
    auto *aware = dynamic_cast<CDBDataAware *>(m_fields.value(column));
    return aware ? aware->cdbText().trimmed() : QString();
}

bool TfFieldEditor::ValidateRecord()
{
    // The base form's checks come first; then the fields are checked in list order, and the first
    // failure shows its message and stops.
    if (!TbasedataForm::ValidateRecord())
        return false;
    for (const FieldSpec &spec : m_specs) {
        const QString column = Text(spec.column);
        const QString text = fieldText(column);
        if (text.isEmpty())
            continue;
        switch (spec.kind) {
        case FieldSpec::Number:
        case FieldSpec::Whole:
            try {
                const long double n = ParseNumber(text);
                // A whole number must equal its truncation to long long: 12 passes, while 12.5
                // truncates to 12, differs and is refused.
                if (spec.kind == FieldSpec::Whole && n != static_cast<long double>(static_cast<long long>(n))) {
                    ShowInfo(column + QStringLiteral("必须是整数"));
                    return false;
                }
            } catch (const ConversionError &) {
                ShowInfo(column + QStringLiteral("必须是数字"));
                return false;
            }
            break;
        case FieldSpec::Choice:
            if (!Text(spec.list).split(QLatin1Char('|')).contains(text)) {
                ShowInfo(column + QStringLiteral("只能是 ") + Text(spec.list).replace(QLatin1Char('|'), QLatin1Char('/')));
                return false;
            }
            break;
        case FieldSpec::Lookup: {
            // The statement lists the names in its first column; the typed name must be one of them.
            const QString sql = Text(spec.list);
            const int from = sql.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
            // The name column is the first comma-separated item between the 7 characters of
            // "SELECT " and " FROM ", the table the first word after it: "SELECT 名称,编号 FROM DEPT
            // ORDER BY 名称" gives 名称 and DEPT.
            const QString nameColumn = sql.mid(7, from - 7).section(QLatin1Char(','), 0, 0).trimmed();
            const QString table = sql.mid(from + 6).section(QLatin1Char(' '), 0, 0);
            if (!RecordExists(pool(), QStringLiteral("SELECT %1 FROM %2 WHERE %1=?").arg(nameColumn, table), {text})) {
                ShowInfo(column + QStringLiteral(" ") + text + QStringLiteral(" 不存在,请先建立它的资料"));
                return false;
            }
            break;
        }
        case FieldSpec::Unique:
            // A duplicate is another record, with a different key, holding the same value; when
            // keyValue is empty the key shown on the form is compared instead.
            if (RecordExists(pool(),
                             QStringLiteral("SELECT %1 FROM %2 WHERE %1=? AND %3<>?")
                                 .arg(column, FILEINFO->TableName, FILEINFO->KeyFieldName),
                             {text, keyValue.isEmpty() ? ShownKey() : keyValue})) {
                ShowInfo(column + QStringLiteral(" ") + text + QStringLiteral(" 已被使用,不允许重复"));
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

bool TfFieldEditor::AfterSave()
{
    // A changed key: the old one must be free, inside the save's transaction.
    if (!m_usage || keyValue.isEmpty() || ShownKey() == keyValue)
        return true;
    // keyValue is the key the record was loaded with and ShownKey the one now on the form; only
    // when they differ is the old key searched, and a false result refuses the save.
    const QStringList lines = FindUsage(pool(), *m_usage, keyValue);
    if (lines.isEmpty())
        return true;
    ShowInfo(UsageMessage(m_what, keyValue, QStringLiteral("改名"), lines));
    return false;
}

TfFieldList::TfFieldList(QWidget *parent, const QString &title, const QString &table, const QString &key,
                         const QString &columns, const QList<UsageSite> *usage, int kind, const QString &what)
    : TbasebiaoForm(parent), m_usage(usage), m_kind(kind), m_what(what)
{
    setTitle(title);
    FILEINFO->TableName = table;
    FILEINFO->KeyFieldName = key;
    Grid1->SetSQLDATA(columns);
}

void TfFieldList::DeleteRecord()
{
    QString key;
    if (!CurrentKey(key) || key.isEmpty())
        return;
    if (AskQuestion(QStringLiteral("真的要删除吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    try {
        // The usage search and the DELETE share this transaction; every early return, a failed
        // statement included, leaves it uncommitted.
        Transaction transaction(pool());
        if (m_usage) {
            const QStringList lines = FindUsage(pool(), *m_usage, key);
            if (!lines.isEmpty()) {
                ShowInfo(UsageMessage(m_what, key, QStringLiteral("删除"), lines));
                return;
            }
        }
        if (!pool().ExecuteStatement(
                QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(FILEINFO->TableName, FILEINFO->KeyFieldName), {key}))
            return;
        transaction.commit();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
        return;
    }
    // The notice and the refresh follow only a commit; a zero kind skips the notice.
    if (m_kind)
        PostMasterDataChanged(m_kind);
    Refresh();
}

} // namespace basedata
