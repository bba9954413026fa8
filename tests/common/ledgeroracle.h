#pragma once

#include "money.h"

#include <QMap>
#include <QSqlDatabase>
#include <QStringList>

// The ledgers of receipts and payments recomputed from the stored bills: what every delivery,
// receiving and return has been settled, every partner's prepayment and every account's balance
// must be, given what they held before any bill was stored.
struct LedgerOpening {
    QMap<QString, Money> documents;    // settled (returns: refunded) amount per document
    QMap<QString, Money> prepayments;  // per customer and supplier
    QMap<QString, Money> accounts;     // per "account/currency"

    // What the database holds now (read before the first bill is stored).
    static LedgerOpening read(const QSqlDatabase &db);
};

// Every way the stored ledgers differ from what the stored bills imply, one line each
// (empty when they agree exactly); also any document settled beyond its amount.
QStringList LedgerMismatches(const QSqlDatabase &db, const LedgerOpening &opening);
