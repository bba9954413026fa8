/*
 * Applies the rules for maintaining operators and groups in STDLB. A group is a row with an empty
 * or null 用户组, and an operator is a row that names its group. Every change first checks its rules
 * against the signed-in user, taken from the session parameters. It then runs its statement
 * through Run inside a transaction and writes a log line only after success. A failure comes back
 * as false with a message in error.
 */
#include "operatorrules.h"

#include "companyconfig.h"
#include "datasetspool.h"
#include "dberror.h"
#include "passwordhash.h"
#include "passwordpolicy.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "sessionparams.h"

#include <QRandomGenerator>

namespace basedata {

namespace {

// Collects the first column of every row, in the statement's order.
QStringList Column(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    PooledQuery q(pool, sql, values);
    for (q->first(); !q->eof(); q->next())
        out << q->text(0);
    return out;
}

// Runs the statements of one change in a transaction; a failure gives its text.
bool Run(TVXDataSetSpool &pool, const QList<QPair<QString, QVariantList>> &statements, QString &error)
{
    // An exception from any statement skips the commit and is turned into the error text.
    try {
        Transaction transaction(pool);
        for (const auto &[sql, values] : statements) {
            PooledQuery q(pool);
            q->execute(sql, values);
        }
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        error = QStringLiteral("保存数据失败,代码:") + e.message();
        return false;
    }
}

} // namespace

QString OperatorRules::self() const { return m_params.value(QStringLiteral("username")); }

// An empty user name is never treated as an administrator.
bool OperatorRules::selfIsAdministrator() const { return !self().isEmpty() && groupOf(self()) == AdminGroup(); }

namespace {
const QString kAdminsOnly = QStringLiteral("只有管理组的成员才能调整管理组的操作员");
} // namespace

// Administrators may grant anything. For anyone else, each position i is a function. The
// kRightsMask bits set in the new rights but not in old count as newly added, and each must also
// be set at that position in the signed-in user's own rights. Positions past the end of old or of
// mine count as empty. The first failing position is reported as function i+1.
QString OperatorRules::grantProblem(const QString &old, const QString &rights) const
{
    if (selfIsAdministrator())
        return {};
    const QString mine = rightsOf(self());
    for (int i = 0; i < rights.size(); ++i) {
        const int added = rights.at(i).unicode() & ~(i < old.size() ? old.at(i).unicode() : 0) & Permissions::kRightsMask;
        const int held = i < mine.size() ? mine.at(i).unicode() & Permissions::kRightsMask : 0;
        if (added & ~held)
            return QStringLiteral("不能授予自己没有的权限(功能号 %1)").arg(i + 1);
    }
    return {};
}

// The new password is checked by CheckNewPassword against the minimum length read from the pool.
bool OperatorRules::passwordAllowed(const QString &password, QString &error) const
{
    error = CheckNewPassword(password, MinimumPasswordLength(m_pool));
    return error.isEmpty();
}

QStringList OperatorRules::groups() const
{
    return Column(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户组 IS NULL OR 用户组='' ORDER BY 用户名"));
}

QStringList OperatorRules::membersOf(const QString &group) const
{
    return Column(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户组=? ORDER BY 用户名"), {group});
}

bool OperatorRules::isGroup(const QString &name) const
{
    return RecordExists(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户名=? AND (用户组 IS NULL OR 用户组='')"),
                        {name});
}

QString OperatorRules::groupOf(const QString &name) const
{
    return QueryFirstText(m_pool, QStringLiteral("SELECT 用户组 FROM STDLB WHERE 用户名=?"), {name});
}

QString OperatorRules::rightsOf(const QString &name) const
{
    return QueryFirstText(m_pool, QStringLiteral("SELECT 权限 FROM STDLB WHERE 用户名=?"), {name});
}

// Cuts the string to kFunctionLimit characters, keeps only the kRightsMask bits of each over the
// base 64 ('@'), and pads with '@'. An empty string becomes kFunctionLimit '@' characters, meaning
// no rights.
QString OperatorRules::Normalised(const QString &permissions)
{
    QString s = permissions.left(Permissions::kFunctionLimit);
    for (QChar &c : s)
        c = QChar(64 | (c.unicode() & Permissions::kRightsMask));
    if (s.size() < Permissions::kFunctionLimit)
        s += QString(Permissions::kFunctionLimit - s.size(), QChar(64));
    return s;
}

void OperatorRules::log(const QString &action, const QString &description)
{
    WriteLog(m_pool, self(), QStringLiteral("信息"), action, description);
}

// True when name is in the admin group and that group has at most one member, so that member must
// not leave.
bool OperatorRules::lastAdministrator(const QString &name) const
{
    return groupOf(name) == AdminGroup() && membersOf(AdminGroup()).size() <= 1;
}

bool OperatorRules::addGroup(const QString &name, const QString &note, QString &error)
{
    if (name.trimmed().isEmpty()) {
        error = QStringLiteral("数据不完整,组名 没有录入");
        return false;
    }
    if (RecordExists(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户名=?"), {name})) {
        error = QStringLiteral("在系统中已存在 ") + name + QStringLiteral(",不允许重复");
        return false;
    }
    // The group's row holds the hash of a secret nobody knows, so that its name cannot sign in.
    QByteArray secret(32, '\0');
    // Fills all 32 bytes as 8 words of 32 bits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(secret.data()), int(secret.size() / 4));
    // A group row has no group of its own, 属性 '1' and empty rights.
    if (!Run(m_pool, {{QStringLiteral("INSERT INTO STDLB(用户名,密码,用户组,权限,属性,备注) VALUES(?,?,NULL,?,'1',?)"),
                       {name, HashPassword(QString::fromLatin1(secret.toBase64())), Normalised(QString()), note}}},
             error))
        return false;
    log(QStringLiteral("操作员"), QStringLiteral("新增组 ") + name);
    return true;
}

// Checks the name, that the group exists, that the name is free, and that only administrators add
// to the admin group. The new operator copies the group's normalised rights. grantProblem, given
// no old rights, treats each of them as newly granted, so a non-administrator cannot create an
// operator with more rights than they hold.
bool OperatorRules::addOperator(const QString &name, const QString &group, const QString &note,
                                const QString &password, QString &error)
{
    if (name.trimmed().isEmpty()) {
        error = QStringLiteral("数据不完整,用户名 没有录入");
        return false;
    }
    if (!isGroup(group)) {
        error = QStringLiteral("用户组 ") + group + QStringLiteral(" 不存在");
        return false;
    }
    if (RecordExists(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户名=?"), {name})) {
        error = QStringLiteral("在系统中已存在 ") + name + QStringLiteral(",不允许重复");
        return false;
    }
    if (group == AdminGroup() && !selfIsAdministrator()) {
        error = kAdminsOnly;
        return false;
    }
    const QString rights = Normalised(rightsOf(group));
    if (error = grantProblem(QString(), rights); !error.isEmpty())
        return false;
    if (!passwordAllowed(password, error))
        return false;
    if (!Run(m_pool, {{QStringLiteral("INSERT INTO STDLB(用户名,密码,用户组,权限,属性,备注) VALUES(?,?,?,?,'0',?)"),
                       {name, HashPassword(password), group, rights, note}}},
             error))
        return false;
    log(QStringLiteral("操作员"), QStringLiteral("新增操作员 ") + name + QStringLiteral(" (") + group + QLatin1Char(')'));
    return true;
}

// Moving to the same group succeeds without a write or log. The signed-in user cannot leave the
// admin group, the last administrator cannot leave it, and only administrators move anyone into or
// out of it.
bool OperatorRules::changeGroup(const QString &name, const QString &group, QString &error)
{
    const QString old = groupOf(name);
    if (old == group)
        return true;
    if (!isGroup(group)) {
        error = QStringLiteral("用户组 ") + group + QStringLiteral(" 不存在");
        return false;
    }
    if (old == AdminGroup() && name == self()) {
        error = QStringLiteral("不能取消自己的管理权限");
        return false;
    }
    if (lastAdministrator(name)) {
        error = QStringLiteral("管理组 至少要保留一个操作员");
        return false;
    }
    if ((old == AdminGroup() || group == AdminGroup()) && !selfIsAdministrator()) {
        error = kAdminsOnly;
        return false;
    }
    if (!Run(m_pool, {{QStringLiteral("UPDATE STDLB SET 用户组=? WHERE 用户名=?"), {group, name}}}, error))
        return false;
    log(QStringLiteral("操作员"), name + QStringLiteral(" 由 ") + old + QStringLiteral(" 改到 ") + group);
    return true;
}

// A group can be deleted only when it is not the admin group and has no members. An operator
// cannot delete themself or the last administrator, and only an administrator can delete a member
// of the admin group.
bool OperatorRules::remove(const QString &name, QString &error)
{
    if (isGroup(name)) {
        if (name == AdminGroup()) {
            error = QStringLiteral("管理组 不能删除");
            return false;
        }
        if (!membersOf(name).isEmpty()) {
            error = QStringLiteral("组 ") + name + QStringLiteral(" 还有操作员,不能删除");
            return false;
        }
    } else {
        if (name == self()) {
            error = QStringLiteral("不能删除自己");
            return false;
        }
        if (lastAdministrator(name)) {
            error = QStringLiteral("管理组 至少要保留一个操作员");
            return false;
        }
        if (groupOf(name) == AdminGroup() && !selfIsAdministrator()) {
            error = kAdminsOnly;
            return false;
        }
    }
    if (!Run(m_pool, {{QStringLiteral("DELETE FROM STDLB WHERE 用户名=?"), {name}}}, error))
        return false;
    log(QStringLiteral("操作员"), QStringLiteral("删除 ") + name);
    return true;
}

// A non-administrator may not save rights for themself with none on kOperatorFunction.
// grantProblem checks only the bits added over the stored rights, so it never refuses a removal.
bool OperatorRules::setRights(const QString &name, const QString &permissions, QString &error)
{
    const QString rights = Normalised(permissions);
    if (name == self() && groupOf(name) != AdminGroup()
        && !Permissions::HasAnyRight(rights, kOperatorFunction)) {
        error = QStringLiteral("不能取消自己的管理权限");
        return false;
    }
    if (error = grantProblem(rightsOf(name), rights); !error.isEmpty())
        return false;
    if (!Run(m_pool, {{QStringLiteral("UPDATE STDLB SET 权限=? WHERE 用户名=?"), {rights, name}}}, error))
        return false;
    log(QStringLiteral("权限"), QStringLiteral("设置 ") + name + QStringLiteral(" 的权限"));
    return true;
}

// The name must be an existing operator, not a group. Only administrators can set another
// operator's password, and they do so without its current value. Setting one's own password
// requires the current password to match the stored hash.
bool OperatorRules::setPassword(const QString &name, const QString &current, const QString &password, QString &error)
{
    if (isGroup(name) || !RecordExists(m_pool, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 用户名=?"), {name})) {
        error = QStringLiteral("请选择一个操作员");
        return false;
    }
    if (name != self() && !selfIsAdministrator()) {
        error = QStringLiteral("只有管理组的成员才能设置别人的密码");
        return false;
    }
    if (name == self()
        && !VerifyPassword(current, QueryFirstText(m_pool, QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名=?"), {name}))) {
        error = QStringLiteral("原密码不对");
        return false;
    }
    if (!passwordAllowed(password, error))
        return false;
    if (!Run(m_pool, {{QStringLiteral("UPDATE STDLB SET 密码=? WHERE 用户名=?"), {HashPassword(password), name}}},
             error))
        return false;
    log(QStringLiteral("操作员"), QStringLiteral("设置 ") + name + QStringLiteral(" 的密码"));
    return true;
}

} // namespace basedata
