/*
 * Converts between column numbers and letters, parses and prints A1-style references, and rewrites
 * every reference in a formula or a blank-separated range list through a caller's AreaEdit
 * callback. editReferences and editRangeList both parse each reference into an Area, let the
 * callback change it, and print it back with refText. Text they cannot parse is left as written.
 * RowInsertion supplies the row arithmetic such callbacks apply when rows are inserted.
 */
#include "xlsxreferences.h"

#include <QRegularExpression>
#include <QStringList>

namespace Xlsx {

QString columnName(int col)
{
    QString name;
    // Bijective base 26 with no zero digit. For 28, 27 % 26 gives 'B' and n becomes 1, then 0
    // gives 'A', so the name is "AB". Zero or negative columns give an empty name.
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int columnNumber(QStringView letters)
{
    int n = 0;
    for (QChar c : letters)
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    return n;
}

QString refText(const Ref &r)
{
    return (r.absCol ? QStringLiteral("$") : QString()) + columnName(r.col) + (r.absRow ? QStringLiteral("$") : QString())
        + QString::number(r.row);
}

bool parseRef(const QString &text, Ref &out)
{
    static const QRegularExpression re(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)(\\d+)$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    out.absCol = !m.captured(1).isEmpty();
    out.col = columnNumber(m.capturedView(2));
    out.absRow = !m.captured(3).isEmpty();
    out.row = m.captured(4).toInt();  // 0 when it does not fit an int
    // On a false return out has still been overwritten with the parsed fields; rows of 0 and rows
    // or columns beyond the sheet are refused.
    return out.row > 0 && out.row <= MaxSheetRow && out.col <= MaxSheetColumn;
}

QString editReferences(const QString &formula, const AreaEdit &edit)
{
    // The lookbehind keeps a reference from matching when it is the tail of a name, a number or
    // another reference. The lookahead rejects a match followed by more identifier characters or
    // "(", such as LOG10(. Group 1 is an optional sheet, bare or quoted with doubled quotes;
    // groups 2 and 3 are the two ends.
    static const QRegularExpression re(QStringLiteral(
        "(?<![\\p{L}\\p{N}_.$'!])(?:('(?:[^']|'')+'|[\\p{L}_][\\p{L}\\p{N}_.]*)!)?"
        "(\\$?[A-Za-z]{1,3}\\$?\\d+)(?::(\\$?[A-Za-z]{1,3}\\$?\\d+))?(?![\\p{L}\\p{N}_(])"));
    QString out;
    // Splitting at every double quote makes the odd parts string literals. An escaped quote ""
    // yields an empty even part, so parity holds: ="a""b" splits into "=", "a", "", "b", "" and
    // only the even parts are scanned.
    const QStringList parts = formula.split(QLatin1Char('"'));
    for (int p = 0; p < parts.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('"');
        if (p % 2 == 1) {  // inside a string literal
            out += parts[p];
            continue;
        }
        const QString &part = parts[p];
        int at = 0;
        for (auto it = re.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            Area area;
            // A match that is no valid reference is skipped without moving at, so its text is
            // copied unchanged with the next gap.
            if (!parseRef(m.captured(2), area.first))
                continue;
            area.range = m.capturedLength(3) > 0;
            if (area.range && !parseRef(m.captured(3), area.last))
                continue;
            QString sheet = m.captured(1);
            // The prefix is written back as found; area.sheet is the unquoted name handed to edit,
            // and changing it there does not change the output.
            const QString prefix = sheet.isEmpty() ? QString() : sheet + QLatin1Char('!');
            if (sheet.startsWith(QLatin1Char('\'')))
                sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            area.sheet = sheet;
            edit(area);
            out += QStringView(part).mid(at, m.capturedStart() - at);
            out += prefix + refText(area.first);
            if (area.range)
                out += QLatin1Char(':') + refText(area.last);
            at = int(m.capturedEnd());
        }
        out += QStringView(part).mid(at);
    }
    return out;
}

QString editRangeList(const QString &list, const AreaEdit &edit)
{
    QStringList out;
    // Runs of blanks collapse to single blanks in the result.
    for (const QString &piece : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = piece.split(QLatin1Char(':'));
        Area a;
        if (!parseRef(ends[0], a.first) || (ends.size() == 2 && !parseRef(ends[1], a.last))) {
            out << piece;
            continue;
        }
        a.range = ends.size() == 2;
        edit(a);
        out << refText(a.first) + (a.range ? QLatin1Char(':') + refText(a.last) : QString());
    }
    return out.join(QLatin1Char(' '));
}

bool RowInsertion::applies(const QString &refSheet, const QString &ownSheet) const
{
    return (refSheet.isEmpty() ? ownSheet : refSheet).compare(sheet, Qt::CaseInsensitive) == 0;
}

void RowInsertion::grow(Area &a) const
{
    // With after 5 and count 3, row 6 becomes 9 while row 5 stays. A2:A5 becomes A2:A8 because its
    // last row reaches the block.
    if (a.first.row > after)
        a.first.row += count;
    if (a.range && a.last.row >= after)
        a.last.row += count;
}

void RowInsertion::move(Area &a) const
{
    if (a.first.row > after)
        a.first.row += count;
    // Both ends use the strict comparison: with the same insertion A2:A5 stays unchanged and A6:A7
    // becomes A9:A10.
    if (a.range && a.last.row > after)
        a.last.row += count;
}

} // namespace Xlsx
