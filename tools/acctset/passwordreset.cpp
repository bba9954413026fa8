/*
 * Stores a new password hash for one operator of an account set inside a single transaction. The
 * change is committed only after the log entry for it can be read back. The set is opened on a
 * connection with a unique name, and the password is checked against that set's minimum length.
 * That connection is closed and removed before returning.
 */
#include "passwordreset.h"

#include "companyconfig.h"
#include "datasetspool.h"
#include "passwordhash.h"
#include "passwordpolicy.h"
#include "sqldialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

bool ResetOperatorPassword(const AccountSetLocation &location, const QString &operatorName, const QString &newPassword,
                           const QString &byWhom, QString *error)
{
    if (newPassword.isEmpty()) {
        *error = QStringLiteral("密码不能为空");
        return false;
    }
    // A fresh name per call keeps this connection apart from any other named connection in the
    // process.
    const QString name = QStringLiteral("passwd-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        if (OpenLocation(location, name, error)) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            TVXDataSetSpool pool(db, SqlDialect::create(location.kind == AccountSetLocation::SQLite ? SqlDialect::SQLite
                                                                                                   : SqlDialect::PostgreSQL));
            const QString description = QStringLiteral("操作员 %1 的密码已由 %2 用 acctset passwd 重设").arg(operatorName, byWhom);
            // The account set's own password policy holds here as in the program.
            const QString refusal = CheckNewPassword(newPassword, MinimumPasswordLength(pool));
            if (!refusal.isEmpty()) {
                *error = refusal;
            } else if (!db.transaction()) {
                *error = db.lastError().text();
            } else {
                QSqlQuery update(db);
                // Rows whose 用户组 is null or empty never match and end in the "no such operator"
                // error. Zero matches and several matches are both refused and rolled back.
                update.prepare(QStringLiteral("UPDATE STDLB SET 密码=? WHERE 用户名=? AND COALESCE(用户组,'')<>''"));
                update.addBindValue(HashPassword(newPassword));
                update.addBindValue(operatorName);
                if (!update.exec()) {
                    *error = update.lastError().text();
                } else if (update.numRowsAffected() != 1) {
                    *error = QStringLiteral("帐套中没有操作员 %1 (%2)").arg(operatorName, location.describe());
                } else {
                    WriteLog(pool, byWhom, QStringLiteral("信息"), QStringLiteral("重设密码"), description);
                    QSqlQuery logged(db);
                    logged.prepare(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE 动作=? AND 描述=?"));
                    logged.addBindValue(QStringLiteral("重设密码"));
                    logged.addBindValue(description);
                    // The log row is looked up by action and description inside the same
                    // transaction. If it cannot be found, the update is rolled back, so the
                    // password stays unchanged.
                    if (!logged.exec() || !logged.next() || logged.value(0).toInt() == 0)
                        *error = QStringLiteral("无法写入操作日志, 密码未改");
                    else
                        ok = db.commit();
                    // A failed commit reports the database's own error text, unless an earlier
                    // message is already set.
                    if (!ok && error->isEmpty())
                        *error = db.lastError().text();
                }
                if (!ok)
                    db.rollback();
            }
        }
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
