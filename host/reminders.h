#pragma once

#include <QDate>
#include <functional>

class SessionParams;
class TVXDataSetSpool;

// The start-up reminders: overdue orders (YQCGTX, 139, TNoDinDan), deliveries due today (CGJHTX,
// 132, TfbCDDB) and stock below the safety level (CONFIG SAFEKCTX, 210, TfbSafeKC). Each one that
// is switched on and that the operator may open sounds the beep and opens its report, which
// closes again when it finds nothing.
struct StartupReminders {
    std::function<void()> beep;  // the system beep by default
    QDate today = QDate::currentDate();

    void run(TVXDataSetSpool &pool, const SessionParams &params) const;
};
