/*
 * Applies sign-in rules to the operator table STDLB and the log table LOG through the pool. signIn
 * first asks lockedOut, which reads this name's login rows in LOG from newest to oldest; it then
 * reads the stored hash and group, verifies the password, and rehashes the stored value when
 * needed. Failures are written with FailurePrefix so that later lockedOut calls count them, and
 * recordSuccess writes the kSuccess text that ends the count.
 */
#include "loginrules.h"

#include "companyconfig.h"
#include "datasetspool.h"
#include "passwordhash.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "sessionparams.h"

QStringList LoginRules::operatorNames() const
{
    PooledQuery q(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 属性 is null or 属性<>'1'"));
    QStringList names;
    for (q->first(); !q->eof(); q->next())
        names << q->text(0);
    return names;
}

namespace {
// Must match the text recordSuccess writes, because lockedOut stops counting at it.
const QString kSuccess = QStringLiteral("登陆系统 成功");
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
} // namespace

bool LoginRules::lockedOut(const QString &name, const QDateTime &now) const
{
    // The newest rows of this name first: failures since its last success and within the window.
    QList<QDateTime> failures;
    PooledQuery q(m_pool, QStringLiteral("SELECT 时间, 描述 FROM LOG WHERE 操作员=? AND 动作='登录' ORDER BY 编号 DESC"),
                  {name});
    const QDateTime windowStart = now.addSecs(-60 * kLockWindowMinutes);
    // Stops at a success row, at a failure older than the window or at the fifth failure; other
    // login rows such as "拒绝:已锁定" and "登陆系统 失败" (no colon) are skipped. Trace: now 10:20, failures
    // 10:18, 10:16, 10:12, 10:10, 10:08 make five; the newest, 10:18, is after 10:15, so the name
    // is locked.
    for (q->first(); !q->eof() && failures.size() < kLockFailures; q->next()) {
        const QString description = q->text(1);
        if (description == kSuccess)
            break;
        if (!description.startsWith(FailurePrefix()))
            continue;
        // Only the first 19 characters are parsed, so fractional seconds are ignored; an
        // unreadable time ends the count like an old one.
        const QDateTime at = QDateTime::fromString(q->text(0).left(19), QLatin1String(kTimeFormat));
        if (!at.isValid() || at < windowStart)
            break;
        failures << at;
    }
    // Rows come newest first, so first() is the latest failure, and the lock runs kLockMinutes
    // from it.
    return failures.size() >= kLockFailures && failures.first() > now.addSecs(-60 * kLockMinutes);
}

QString LoginRules::Message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoPassword:
        return QStringLiteral("该操作员没有设置密码,不能登陆.请找系统管理员设置密码.");
    case Outcome::LockedOut:
        return QStringLiteral("该操作员登陆失败次数太多,已被锁定 %1 分钟,请稍后再试.").arg(kLockMinutes);
    case Outcome::Accepted:
    case Outcome::WrongPassword:
        break;
    }
    return {};
}

LoginRules::Outcome LoginRules::signIn(const QString &name, const QString &typed)
{
    auto fail = [&](Outcome outcome, const QString &reason) {
        WriteLog(m_pool, name, QStringLiteral("信息"), QStringLiteral("登录"), FailurePrefix() + reason);
        return outcome;
    };
    if (lockedOut(name, QDateTime::currentDateTime())) {
        // Not counted: the lock runs from the failures that set it.
        WriteLog(m_pool, name, QStringLiteral("信息"), QStringLiteral("登录"), QStringLiteral("登陆系统 拒绝:已锁定"));
        return Outcome::LockedOut;
    }
    QString stored;
    bool isOperator = false;
    {
        PooledQuery q(m_pool, QStringLiteral("SELECT 密码, 用户组 FROM STDLB WHERE 用户名=?"), {name});
        if (!q->eof()) {
            stored = q->text(0);
            // An unknown name finds no row and is treated like a group row: WrongPassword with a
            // "不是操作员" log entry.
            isOperator = !q->text(1).trimmed().isEmpty();  // a group's row has no group
        }
    }
    if (!isOperator)
        return fail(Outcome::WrongPassword, QStringLiteral("不是操作员"));
    if (stored.isEmpty())
        return fail(Outcome::NoPassword, QStringLiteral("没有设置密码"));
    if (!VerifyPassword(typed, stored))
        return fail(Outcome::WrongPassword, QStringLiteral("密码不对"));
    // Rehashing needs the typed plain password, so it can only happen right after a successful
    // check.
    if (NeedsRehash(stored))
        m_pool.ExecuteStatement(QStringLiteral("UPDATE STDLB SET 密码=? WHERE 用户名=?"), {HashPassword(typed), name});
    return Outcome::Accepted;
}

QString LoginRules::permissionString(const QString &name) const
{
    // Membership of 管理组 gives the full administrator string, whatever the row's 权限 holds.
    if (RecordExists(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户名=? AND 用户组='管理组'"), {name}))
        return Permissions::AdministratorString();
    return QueryFirstText(m_pool, QStringLiteral("SELECT 权限 FROM STDLB WHERE 用户名=?"), {name});
}

void LoginRules::recordSuccess(const QString &name, const QString &accountSet, const QDate &loginDate,
                               const QString &permissions)
{
    m_params.setValue(QStringLiteral("username"), name);
    m_params.setValue(QStringLiteral("zhangtao"), accountSet);
    m_params.setValue(QStringLiteral("systemdate"), loginDate.toString(QStringLiteral("yyyy-MM-dd")));
    m_params.setValue(QStringLiteral("quanxian"), permissions);
    WriteLog(m_pool, name, QStringLiteral("信息"), QStringLiteral("登录"), QStringLiteral("登陆系统 成功"));
}

void LoginRules::recordFailure(const QString &name)
{
    // This text lacks FailurePrefix's colon, so lockedOut never counts it.
    WriteLog(m_pool, name, QStringLiteral("信息"), QStringLiteral("登录"), QStringLiteral("登陆系统 失败"));
}
