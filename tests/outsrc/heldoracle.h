#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>

// The material held at the processing firms worked out straight from the stored bills and bills
// of materials, apart from the product's code: quantities in whole 1/10 000, usage per unit down
// two BOM levels from each product's line BOM (else its default BOM, else its oldest), stopping at
// the materials the order lists or was sent, each level's usage rounded to four places, the
// consumption of one product of one order rounded once.
struct OracleHeld {
    QString firm;
    qint64 required = 0, issued = 0, returned = 0, consumed = 0;
    qint64 held() const { return issued - returned - consumed; }
};

// Key "order|material". openOnly: orders with a product line received less than ordered.
QMap<QString, OracleHeld> HeldOracle(const QSqlDatabase &db, bool openOnly);
// 12.5 → "12.5", 0 → "0", −1.25 → "-1.25" (as the lists show quantities).
QString UnitsText(qint64 units);
