#pragma once

#include "money.h"

#include <QList>
#include <QString>

class TVXDataSetSpool;

namespace outsrc {

// One material of one outsourcing order and where it stands: what the order requires to be sent
// (its material lines), what the issue bills sent and the return bills brought back, what the goods
// received so far used up (received quantity × usage per unit from the explosion of each product's
// BOM), and what is therefore still at the firm: held = issued − returned − consumed. A material
// that no product of the order uses is consumed by nothing and counts as held in full.
struct HeldLine {
    QString firm;
    QString order;
    QString orderDate;  // yyyy-MM-dd
    QString code;
    QString name;
    QString unit;
    Money required;
    Money issued;
    Money returned;
    Money consumed;
    Money held;
};

// Which orders: one order by number (whatever its state), or else the orders still open (a product
// line received less than ordered) or all orders, of one firm or of every firm.
struct HeldFilter {
    QString order;
    QString firm;
    bool openOnly = true;
};

// The materials of the chosen orders, ordered by firm, order number and material code. Every
// quantity is read line by line and summed exactly; values are bound. Materials an order neither
// requires nor was sent (components the firm supplies itself) are not listed. Throws DbError.
QList<HeldLine> MaterialHeldAtFirms(TVXDataSetSpool &pool, const HeldFilter &filter);

// The number of BOM levels the consumption looks down at most, as an order's material list is
// worked out.
inline constexpr int kHeldExplosionLevels = 2;

} // namespace outsrc
