/*
 * Runs three fixed start-up reminders in order, each checking its switch and the operator's right
 * to open it before beeping and opening its report form.
 */
#include "reminders.h"

#include "companyconfig.h"
#include "datasetspool.h"
#include "formopening.h"
#include "permissions.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QApplication>

void StartupReminders::run(TVXDataSetSpool &pool, const SessionParams &params) const
{
    struct Reminder {
        QString switchValue;
        int functionNumber;
        QString reportClass;
        QString condition;
    };
    const Reminder reminders[] = {
        {params.value(QStringLiteral("YQCGTX")), 139, QStringLiteral("TNoDinDan"), QString()},
        {params.value(QStringLiteral("CGJHTX")), 132, QStringLiteral("TfbCDDB"),
         QStringLiteral("交货时间=") + pool.dialect().dateTimeLiteral(QDateTime(today, QTime(0, 0))) +
             QStringLiteral(" AND 数量>已交数")},
        {QString(), 210, QStringLiteral("TfbSafeKC"), QString()},
    };
    for (int i = 0; i < 3; ++i) {
        const Reminder &r = reminders[i];
        // The safety-stock switch is read from CONFIG at the moment it is needed.
        const QString on = i == 2 ? ReadConfig(pool, QStringLiteral("SAFEKCTX")) : r.switchValue;
        if (on != QLatin1String("1") || !HasOpenRight(params, r.functionNumber))
            continue;
        // A set beep hook replaces the system beep, sounding once per report opened.
        if (beep)
            beep();
        else
            QApplication::beep();
        OpenFormByName(r.reportClass, r.condition, true);
    }
}
