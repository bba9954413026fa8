/*
 * Writes CSV text. CsvField leaves a field bare unless it holds a comma, quote, CR or LF; then it
 * doubles the quotes and wraps the field, so a"b becomes "a""b". CsvRecord joins the fields with
 * commas.
 */
#include "csvfield.h"

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvRecord(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out << CsvField(f);
    return out.join(QLatin1Char(','));
}
