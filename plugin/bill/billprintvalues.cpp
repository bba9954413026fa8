// The values a bill's print format reads from its form: variables, functions and pictures.
#include "billprintvalues.h"

#include "cdbinfo.h"
#include "cdbmultigrid.h"
#include "cdbmultigridpicture.h"
#include "controlwalk.h"
#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "expressionexpander.h"
#include "formatstatementguard.h"
#include "gridhelpers.h"
#include "numberformat.h"
#include "poolstatement.h"
#include "queryhelpers.h"
#include "readonlyscope.h"
#include "reportstatement.h"
#include "reportenvironment.h"
#include "reporttemplate.h"
#include "sessionparams.h"
#include "sqldialect.h"
#include "userdataset.h"

#include <QRegularExpression>

namespace {

// Session values a format may print by name (compared in lower case).
const QStringList kCompanyKeys = {QStringLiteral("companyname"), QStringLiteral("encpyname"), QStringLiteral("username"),
                                  QStringLiteral("fax"),         QStringLiteral("telephone"), QStringLiteral("address")};

// A function parameter as written in the template: 'text' → text, with doubled quotes undone.
QString UnquoteStatement(const QString &param)
{
    // The text is trimmed first so that blanks outside the quotes do not stop them from being
    // stripped; e.g. "  'a''b' " becomes 'a''b', then a''b, then a'b.
    QString t = param.trimmed();
    // The size check keeps a lone quote, which both starts and ends the text, from being cut to a
    // negative length.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        t = t.mid(1, t.size() - 2);
    // Doubled quotes are undone even when the text had no outer quotes.
    return t.replace(QStringLiteral("''"), QStringLiteral("'")).trimmed();
}

// A SUMG caption: quoted (longer than 3 characters with a quote at both ends) it is unquoted.
QString SumCaption(const QString &param)
{
    // The text is not trimmed, so a blank before the opening quote leaves the caption quoted.
    QString caption = param;
    // Only captions longer than three characters are unquoted: "'ab'" becomes ab, while "'a'"
    // stays as written.
    if (caption.size() > 3 && caption.startsWith(QLatin1Char('\'')) && caption.endsWith(QLatin1Char('\'')))
        caption = caption.mid(1, caption.size() - 2).trimmed();
    return caption;
}

// A property of a component by name; names of the other designer (Caption, Text, ...) are also
// tried with a lower-case first letter, and Caption as the text of a label or button.
QVariant ComponentProperty(const QObject *component, const QString &name)
{
    // The exact name is tried first. An empty name returns here, before lower[0] would index an
    // empty string.
    QVariant v = component->property(name.toUtf8().constData());
    if (v.isValid() || name.isEmpty())
        return v;
    QString lower = name;
    // Only the first character is lowered, so "Caption" becomes "caption" and "Text" becomes
    // "text".
    lower[0] = lower[0].toLower();
    v = component->property(lower.toUtf8().constData());
    // The "text" property is a fallback for Caption only after both spellings have failed.
    if (!v.isValid() && name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        v = component->property("text");
    return v;
}

// Runs a template's own statement so that it can neither write nor read the operators, their
// rights or the log: refused (the refusal is the printed value) when it names one of those or a
// server function, or holds a word that writes; otherwise read-only on every engine, with the
// company's statement timeout on a server. Any failure reads as the empty text.
QString ReadOnlyFieldText(TVXDataSetSpool &pool, const SessionParams &params, const QString &field,
                          const QString &sql, const QVariantList &values)
{
    // A statement passes only when both checks pass. If IsSafeReportStatement rejects it without
    // giving a name, ";" is used, so a refusal never has empty text.
    QString refused = RefusedFormatStatementName(sql);
    if (refused.isEmpty() && !IsSafeReportStatement(sql, &refused) && refused.isEmpty())
        refused = QStringLiteral(";");
    if (!refused.isEmpty()) {
        qWarning().noquote() << "Print format statement refused:" << refused;
        // The refusal is returned as the field's value, so it shows up in the printed format
        // instead of data.
        return FormatStatementRefusal(refused);
    }
    // The scope is held until the function returns, so the query below runs inside it.
    ReadOnlyScope readOnly(pool, ReportTimeoutSeconds(&params));
    // If the read-only scope could not be made active, the result is the empty text, except on SQL
    // Server, where the query still runs.
    if (!readOnly.active() && pool.dialect().kind() != SqlDialect::SqlServer)
        return {};
    return QueryFieldText(pool, field, sql, values);
}

} // namespace

// ---- lines and columns

int BillPrintValues::columnByCaption(const QString &caption) const
{
    // The columns are searched in order for an exact caption match, and the first match wins. The
    // search uses lineGrid, so it looks in the second grid while one of that grid's bands prints.
    const TCDBCustomGrid *grid = lineGrid();
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Columns(c).DispText() == caption)
            return c;
    return -1;
}

const TCDBCustomGrid *BillPrintValues::lineGrid() const
{
    // The second grid is used only while its own row source is the one printing. In every other
    // case, including a null m_printRow, Grid1 is used.
    if (m_secondGrid && m_printRow && m_printRow == m_secondRows)
        return m_secondGrid;
    return m_form->Grid1;
}

// This is true only while a row source is set and has not passed its last record.
bool BillPrintValues::linePrinting() const { return m_printRow && !m_printRow->eof(); }

int BillPrintValues::printedLine(bool &padding) const
{
    // padding is reset first so that the early return also leaves it false.
    padding = false;
    if (!linePrinting())
        return 1;
    const int line = m_printRow->recNo() + 1;
    padding = line >= lineGrid()->EntryRow();
    return line;
}

QString BillPrintValues::columnSum(int column) const
{
    const TCDBCustomGrid *grid = lineGrid();
    // A Total column in a grid with a fixed bottom row prints the text already in that last row.
    // Any other column is summed and formatted with the grid's Decimal.
    if (grid->FixBottomRow() > 0 && grid->Columns(column).Total)
        return grid->GetCells(column, grid->RowCount() - 1);
    return FormatAmount(grid->Decimal, false, false, ColumnSum(*grid, column));
}

QString BillPrintValues::partyItemText(const QString &column, bool padding, int line) const
{
    // Padding lines return empty without running a query.
    if (padding)
        return {};
    const QList<QWidget *> panels = m_form->Panels();
    // The partner is read from the control bound to 客户, or from 供应商 if there is none. If neither
    // is found, the query runs with an empty partner.
    QWidget *party = FindControlByField(panels, QStringLiteral("客户"), true);
    if (!party)
        party = FindControlByField(panels, QStringLiteral("供应商"), true);
    auto *aware = party ? dynamic_cast<CDBDataAware *>(party) : nullptr;
    const QString partyName = aware ? aware->cdbText() : QString();
    const TCDBCustomGrid *grid = lineGrid();
    // The item is the key column's cell on the line being printed.
    const QString item = grid->GetCells(grid->GetKeyCol(), line);
    // The column name is put into the SQL text, while the partner and item are bound. Only the two
    // fixed column names used in this file are passed.
    return QueryFirstText(m_form->pool(), QStringLiteral("SELECT %1 FROM SPKHBHB WHERE 厂商=? AND 物料编号=?").arg(column),
                          {partyName, item});
}

QString BillPrintValues::evaluate(const QString &expression) const
{
    // With an environment, the report's full expander handles the expression. Without one, only a
    // variable name resolves, and an unknown name gives empty text.
    if (m_environment)
        return ExpressionExpander(m_environment).evaluate(expression);
    QVariant value;
    return variable(expression.trimmed(), value) ? value.toString() : QString();
}

// ---- variables

bool BillPrintValues::variable(const QString &name, QVariant &value) const
{
    const TCDBCustomGrid *grid = lineGrid();
    // 1. sumg(caption): the column's total.
    if (name.contains(QLatin1String("sumg("))) {
        const QString rest = name.mid(5, 20);
        const int end = rest.indexOf(QLatin1Char(')'));
        const int column = end < 0 ? -1 : columnByCaption(rest.left(end));
        value = column < 0 ? QString() : columnSum(column);
        // This returns true even for an unknown caption, so the engine never receives a sumg name;
        // it simply prints empty.
        return true;
    }
    // 2. A data-aware control of the bound panels.
    if (QWidget *control = FindControlByField(m_form->Panels(), name, true)) {
        if (auto *aware = dynamic_cast<CDBDataAware *>(control)) {
            value = aware->cdbText();
            return true;
        }
    }
    // 3. A grid column: the cell of the line being printed.
    if (const int column = columnByCaption(name); column >= 0) {
        bool padding = false;
        const int line = printedLine(padding);
        // Padding lines print empty cells.
        value = padding ? QString() : grid->GetCells(column, line);
        return true;
    }
    // 4. Company values of the session.
    if (kCompanyKeys.contains(name.toLower())) {
        value = m_form->params().value(name.toLower());
        return true;
    }
    // The search starts at position 1, so a leading '@' does not count as a separator.
    const int at = name.indexOf(QLatin1Char('@'), 1);
    // 5. Without "@" after the first character, while a line prints: the partner's own item number or name.
    if (at < 0 && linePrinting()) {
        bool padding = false;
        const int line = printedLine(padding);
        // Both spellings read the same partner column.
        if (name == QStringLiteral("客方货号") || name == QStringLiteral("厂商货号")) {
            value = partyItemText(QStringLiteral("厂商货号"), padding, line);
            return true;
        }
        if (name == QStringLiteral("客方货名") || name == QStringLiteral("厂商货名")) {
            value = partyItemText(QStringLiteral("厂商货名"), padding, line);
            return true;
        }
        return false;
    }
    // 6. component@property, or grid@column caption.
    if (at < 0)
        return false;
    const QString componentName = name.left(at);
    // The form itself matches by its own objectName. Otherwise findChild returns a descendant that
    // has that name.
    QObject *component = m_form->objectName() == componentName ? static_cast<QObject *>(m_form)
                                                                 : m_form->findChild<QObject *>(componentName);
    if (!component)
        return false;
    const QString member = name.mid(at + 1);
    if (auto *ownGrid = qobject_cast<TCDBCustomGrid *>(component)) {
        // The caption is trimmed and cut to 100 characters before it is compared with the column
        // captions.
        const QString caption = member.trimmed().left(100);
        int column = -1;
        for (int c = 0; c < ownGrid->ColCount() && column < 0; ++c)
            if (ownGrid->Columns(c).DispText() == caption)
                column = c;
        if (column < 0)
            return false;
        bool padding = false;
        const int line = printedLine(padding);
        value = padding || line >= ownGrid->RowCount() ? QString() : ownGrid->GetCells(column, line);
        return true;
    }
    const QVariant property = ComponentProperty(component, member);
    // An invalid or null property returns false, so the engine keeps the name.
    if (!property.isValid() || property.isNull())
        return false;
    value = property.toString();
    return true;
}

// ---- functions

bool BillPrintValues::function(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &,
                               QVariant &value) const
{
    // Function names are matched without regard to case. p3 is ignored by all three functions.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("SUMG")) {
        // Unlike the sumg variable, an unknown SUMG caption returns false.
        const int column = columnByCaption(SumCaption(p1.toString()));
        if (column >= 0) {
            value = columnSum(column);
            return true;
        }
        return false;
    }
    if (upper == QLatin1String("SELECTSQLTEXT")) {
        QString sql;
        QVariantList values;
        // p2 is unquoted as a template parameter, and its [placeholders] are evaluated through
        // this object's evaluate.
        const bool single = BindStatement(UnquoteStatement(p2.toString()),
                                          [this](const QString &expression) { return evaluate(expression); }, sql, values);
        // p1 names the field to read. A statement that is not a single SELECT prints empty but
        // still returns true, so the engine does not handle it.
        value = single ? ReadOnlyFieldText(m_form->pool(), m_form->params(), ExpressionExpander::unquote(p1.toString()), sql, values)
                       : QString();
        return true;
    }
    if (upper == QLatin1String("JBIG")) {
        // The number parsed from the unquoted p1 is printed as CapitalAmount's text.
        value = CapitalAmount(ParseNumber(ExpressionExpander::unquote(p1.toString())));
        return true;
    }
    return false;
}

bool BillPrintValues::BindStatement(const QString &statement, const std::function<QString(const QString &)> &evaluate,
                                    QString &sql, QVariantList &values)
{
    // Both outputs are cleared on entry. After a false return they hold whatever had been built up
    // to that point.
    sql.clear();
    values.clear();
    int i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        // A literal collects its content with doubled quotes undone, and scanning stops at the
        // first single quote.
        if (c == QLatin1Char('\'')) {
            // A string literal: kept as written, or bound whole when it holds a placeholder.
            QString content;
            int j = i + 1;
            bool closed = false;
            while (j < statement.size()) {
                if (statement[j] == QLatin1Char('\'')) {
                    if (j + 1 < statement.size() && statement[j + 1] == QLatin1Char('\'')) {
                        content += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                content += statement[j++];
            }
            // A literal with no closing quote rejects the whole statement.
            if (!closed)
                return false;
            const int open = content.indexOf(QLatin1Char('['));
            // A literal whose '[' has a matching close becomes a single '?', bound to the expanded
            // content. For example, 'A[x]%' binds "A" + evaluate(x) + "%". Any other literal is
            // copied with its quotes, since j points at the closing quote.
            if (open >= 0 && ExpressionExpander::closingBracket(content, open) > open) {
                sql += QLatin1Char('?');
                values << ExpressionExpander::expandWith(content, evaluate);
            } else {
                sql += QStringView(statement).mid(i, j - i + 1);
            }
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            // A bare [expression] becomes '?' with its evaluated value. A '[' without a matching
            // ']' rejects the statement.
            const int close = ExpressionExpander::closingBracket(statement, i);
            if (close < 0)
                return false;
            sql += QLatin1Char('?');
            values << evaluate(statement.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == QLatin1Char(';')) {
            // Only one statement: nothing but blanks may follow a semicolon.
            if (!statement.mid(i + 1).trimmed().isEmpty())
                return false;
            // A trailing semicolon is dropped from the SQL.
            break;
        } else {
            sql += c;
            ++i;
        }
    }
    // The result must begin, after any blanks, with SELECT followed by whitespace, in any case. So
    // "select*from t" fails.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch();
}

// ---- pictures

void BillPrintValues::beforePrint(ReportObject &object) const
{
    // Only picture objects are changed here.
    if (object.kind != ReportObject::Picture)
        return;
    const QString text = object.text.trimmed();
    const int column = columnByCaption(text);
    // A caption that matches column 0, or any caption when no row source is set, goes on to the
    // GetCheck test.
    if (column > 0 && m_printRow) {
        bool padding = false;
        const int line = printedLine(padding);
        // A padding line, or a cell with no picture, clears the designed picture to an empty
        // image.
        const TCellPicture *picture = padding ? nullptr : lineGrid()->Picture(column, line);
        object.picture = picture ? picture->image : QImage();
        return;
    }
    if (!text.startsWith(QLatin1String("GetCheck(")))
        return;
    const int end = text.indexOf(QLatin1Char(')'));
    if (end < 0)
        return;
    // 9 is the length of "GetCheck(". For "GetCheck([x])", the text [x] is expanded to give the
    // operator's name.
    const QString operatorName = ExpressionExpander::expandWith(text.mid(9, end - 9), [this](const QString &e) { return evaluate(e); });
    try {
        PooledQuery q(m_form->pool(), QStringLiteral("SELECT 签名 FROM STDLB WHERE 用户名=?"), {operatorName});
        // An operator with no row leaves the picture as it was designed.
        if (q->eof())
            return;
        const QByteArray bytes = q->value(QStringLiteral("签名")).toByteArray();
        // Values of five bytes or fewer leave the designed picture in place.
        if (bytes.size() > 5)
            object.picture = PictureFromBytes(bytes);
    } catch (const DbError &) {
        // No signature: the picture stays as designed.
    }
}
