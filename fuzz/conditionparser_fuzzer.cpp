// Feeds arbitrary text to the report-condition parser. Besides crashes and undefined behaviour it
// checks what the parser promises: an accepted condition comes back as SQL with no quoted text,
// no separator or comment, and exactly one bound value for every '?'.
#include "conditionparser.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList columns{QStringLiteral("客户名"), QStringLiteral("区域"), QStringLiteral("预收款"),
                                     QStringLiteral("出货时间"), QStringLiteral("amount"), QStringLiteral("单价 (元)")};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParsedCondition parsed = ParseReportCondition(text, columns);
    if (!parsed.ok) {
        if (parsed.message.isEmpty())
            std::abort();
        return 0;
    }
    const QString &sql = parsed.sql;
    if (sql.contains(QLatin1Char('\'')) || sql.contains(QLatin1Char(';')) || sql.contains(QStringLiteral("--"))
        || sql.contains(QStringLiteral("/*")))
        std::abort();
    if (sql.count(QLatin1Char('?')) != parsed.values.size())
        std::abort();
    // Parsing is deterministic: the same text gives the same statement.
    if (ParseReportCondition(text, columns).sql != sql)
        std::abort();
    return 0;
}
