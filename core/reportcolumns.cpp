/*
 * Checks column names that come from outside the program against the report's own columns, and
 * writes a column into SQL, quoting it when it is not a plain name.
 */
#include "reportcolumns.h"

#include <QDebug>

QString ReportColumnSql(const QString &column)
{
    // "Amount_1" stays as it is, while "1st" and "net amount" are quoted. An embedded quote is
    // doubled, so a"b becomes "a""b". An empty name fails the test and becomes "".
    bool plain = !column.isEmpty() && !column[0].isDigit();
    for (QChar c : column)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (plain)
        return column;
    QString quoted = column;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString OwnReportColumn(const QString &name, const QStringList &own)
{
    for (const QString &column : own)
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

QStringList KeepReportColumns(const QStringList &names, const QStringList &own, const QString &source)
{
    QStringList kept;
    for (const QString &name : names) {
        // The name is trimmed before matching, and the report's own spelling is kept in place of
        // the incoming one.
        const QString column = OwnReportColumn(name.trimmed(), own);
        if (column.isEmpty()) {
            qWarning().noquote() << "Report column dropped from" << source << ": not a column of the report:" << name;
            continue;
        }
        kept << column;
    }
    return kept;
}
