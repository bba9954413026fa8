#pragma once

#include <QString>

class SessionParams;
class TVXDataSetSpool;

// IDVALUE of the first CONFIG row with that IDTYPE; "" when absent, NULL or failing.
QString ReadConfig(TVXDataSetSpool &pool, const QString &key);
// Copies the company settings into the session (JEDEC "2" when unset).
void LoadCompanyConfig(TVXDataSetSpool &pool, SessionParams &params);
// Appends a LOG row; a failure shows "保存日志失败.信息:" + the error and the caller goes on.
void WriteLog(TVXDataSetSpool &pool, const QString &operatorName, const QString &type, const QString &action,
              const QString &description);
