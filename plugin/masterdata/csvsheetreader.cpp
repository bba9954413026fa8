/*
 * Reads a CSV file into the rows of a SheetTable. It decodes the bytes as UTF-8 or GB18030, then
 * parses quoted fields, doubled quotes and CR, LF or CRLF line ends.
 */
#include "sheetreader.h"

#include <QFile>
#include <QStringDecoder>

QString DecodeCsvText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    // A leading UTF-8 byte-order mark is dropped before decoding.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    // Strict UTF-8 failed, so GB18030 is tried. If that codec is unavailable, the UTF-8 text with
    // replacement characters is returned.
    return gb.isValid() ? QString(gb.decode(data)) : text;
}

QVector<QVector<QVariant>> ParseCsv(const QString &text)
{
    QVector<QVector<QVariant>> rows;
    QVector<QVariant> row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        // Empty fields become null variants. For example, a,"b""c", gives "a", b"c and a null.
        row << (field.isEmpty() ? QVariant() : QVariant(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        // A trailing empty line is no row.
        if (!(row.size() == 1 && row[0].isNull()))
            rows << row;
        row.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (ch == QLatin1Char(',')) {
            endField();
        } else if (ch == QLatin1Char('\n')) {
            endRow();
        } else if (ch == QLatin1Char('\r')) {
            // For CRLF the row ends at the LF, so it ends only once; a lone CR ends a row by
            // itself.
            if (!(i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')))
                endRow();
        } else {
            field += ch;
            fieldStarted = true;
        }
    }
    // Emits a last line that has no line break at the end.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

bool ReadCsvSheet(const QString &path, SheetTable &out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    out.rows = ParseCsv(DecodeCsvText(file.readAll()));
    return true;
}
