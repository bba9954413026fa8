/*
 * Parses lookup texts and fills a combo's drop-down list from them. fillLookup serves a control
 * only if its class name matches and it implements LookupListTarget. It runs the statement through
 * the pool, sizes the list to the record count first, then shrinks it to the rows actually
 * written.
 */
#include "lookupfill.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"

#include <QObject>

LookupRequest LookupRequest::parse(const QString &text)
{
    LookupRequest request;
    const qsizetype mark = text.indexOf(QStringLiteral("$$$"));
    if (mark < 0) {
        request.statement = text;
        return request;
    }
    request.statement = text.left(mark);
    // "SELECT a,b,c FROM T$$$2" gives columns 2; "…$$$12" gives 1 because only one character is
    // read; a bare "…$$$" gives 0.
    const QChar count = mark + 3 < text.size() ? text.at(mark + 3) : QChar();
    request.columns = count.isDigit() ? count.digitValue() : 0;
    return request;
}

void HostLookupFillService::fillLookup(QObject *control, const QString &text)
{
    if (!control || QLatin1String(control->metaObject()->className()) != QLatin1String("TCDBInplaceGridComboBox"))
        return;
    auto *target = dynamic_cast<LookupListTarget *>(control);
    if (!target)
        return;
    const LookupRequest request = LookupRequest::parse(text);
    try {
        PooledQuery q(m_pool, request.statement);
        const int fields = q->fieldCount();
        // A count of 0, -1 or more than the result's fields shows every field.
        const int columns = (request.columns <= 0 || request.columns > fields) ? fields : request.columns;
        target->setListSize(q->recordCount(), columns);
        int row = 0;
        for (q->first(); !q->eof(); q->next()) {
            // Rows with a blank first column are skipped and do not advance row, so the list holds
            // only the rows that were filled.
            if (q->text(0).trimmed().isEmpty())
                continue;
            for (int c = 0; c < columns; ++c)
                target->setListCell(c, row, q->text(c));
            ++row;
        }
        target->setListSize(row, columns);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}
