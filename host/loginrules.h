#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class SessionParams;
class TVXDataSetSpool;

// The rules of signing in, apart from the dialog: operator list, password check, permission
// string, and what a successful or failed login writes.
class LoginRules {
public:
    static constexpr int kMaxFailures = 3;

    LoginRules(TVXDataSetSpool &pool, SessionParams &params) : m_pool(pool), m_params(params) {}

    // Operators not hidden (属性 NULL or other than '1'), in result order. Throws DbError.
    QStringList operatorNames() const;
    // Whether the operator exists and the typed password matches STDLB.密码 (NULL reads as empty).
    // A legacy plain value that matches is replaced by its hash. Throws DbError when it cannot read.
    bool checkPassword(const QString &name, const QString &typed);
    // 600 characters of code 127 for the group "管理组", else the operator's 权限 ("" when NULL).
    QString permissionString(const QString &name) const;

    // Counts a wrong password; true when this was the last allowed attempt.
    bool countFailure() { return ++m_failures >= kMaxFailures; }
    int failures() const { return m_failures; }

    // Fills username, zhangtao, systemdate and quanxian and writes the log row "登陆系统 成功".
    void recordSuccess(const QString &name, const QString &accountSet, const QDate &loginDate,
                       const QString &permissions);
    // Writes the log row "登陆系统 失败".
    void recordFailure(const QString &name);

private:
    TVXDataSetSpool &m_pool;
    SessionParams &m_params;
    int m_failures = 0;
};
