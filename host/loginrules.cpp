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

bool LoginRules::checkPassword(const QString &name, const QString &typed)
{
    QString stored;
    {
        PooledQuery q(m_pool, QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名=?"), {name});
        if (q->eof())
            return false;
        stored = q->text(0);
    }
    if (!VerifyPassword(typed, stored))
        return false;
    if (!stored.isEmpty() && !IsPasswordHash(stored))
        m_pool.ExecuteStatement(QStringLiteral("UPDATE STDLB SET 密码=? WHERE 用户名=?"), {HashPassword(typed), name});
    return true;
}

QString LoginRules::permissionString(const QString &name) const
{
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
    WriteLog(m_pool, name, QStringLiteral("信息"), QStringLiteral("登录"), QStringLiteral("登陆系统 失败"));
}
