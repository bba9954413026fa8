#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class SessionParams;
class TVXDataSetSpool;

// The rules of signing in, apart from the dialog: operator list, password check, permission
// string, and what a successful or failed login writes.
//
// Only operator rows sign in (a group row, whose 用户组 is empty, never does, whatever its 密码),
// and only with a password: an operator without one is told to ask an administrator. Every failed
// try is logged in LOG with the name tried (never the password). After kLockFailures failures of
// one name within kLockWindowMinutes (with no successful sign-in between) that name is refused for
// kLockMinutes after the last of them; the count is read from LOG, so it holds across restarts and
// stations.
class LoginRules {
public:
    static constexpr int kMaxFailures = 3;  // failures of one run that end it
    static constexpr int kLockFailures = 5;
    static constexpr int kLockWindowMinutes = 15;
    static constexpr int kLockMinutes = 5;

    enum class Outcome { Accepted, WrongPassword, NoPassword, LockedOut };

    LoginRules(TVXDataSetSpool &pool, SessionParams &params) : m_pool(pool), m_params(params) {}

    // Operators not hidden (属性 NULL or other than '1'), in result order. Throws DbError.
    QStringList operatorNames() const;
    // Checks a sign-in of the name with the typed password. A failure is logged (see above); a
    // stored value that is not a current Argon2id hash is replaced by one when the password matches.
    // Throws DbError when it cannot read.
    Outcome signIn(const QString &name, const QString &typed);
    bool checkPassword(const QString &name, const QString &typed) { return signIn(name, typed) == Outcome::Accepted; }
    // Whether the name is locked out now (at the given time), from the failures in LOG.
    bool lockedOut(const QString &name, const QDateTime &now) const;
    // The message shown for a refused sign-in ("" for a wrong password, which only shakes).
    static QString Message(Outcome outcome);
    // 600 characters of code 127 for the group "管理组", else the operator's 权限 ("" when NULL).
    QString permissionString(const QString &name) const;

    // Counts a wrong password; true when this was the last allowed attempt.
    bool countFailure() { return ++m_failures >= kMaxFailures; }
    int failures() const { return m_failures; }

    // Fills username, zhangtao, systemdate and quanxian and writes the log row "登陆系统 成功".
    void recordSuccess(const QString &name, const QString &accountSet, const QDate &loginDate,
                       const QString &permissions);
    // Writes the log row "登陆系统 失败" (leaving the dialog; not counted as a failed try).
    void recordFailure(const QString &name);

    // The log descriptions of failed tries; those starting with FailurePrefix() count for the lock.
    static QString FailurePrefix() { return QStringLiteral("登陆系统 失败:"); }

private:
    TVXDataSetSpool &m_pool;
    SessionParams &m_params;
    int m_failures = 0;
};
