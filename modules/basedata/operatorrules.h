#pragma once

#include <QString>
#include <QStringList>

class SessionParams;
class TVXDataSetSpool;

namespace basedata {

// The rules of operator management apart from its form: groups and operators in STDLB (a group
// is a row whose 用户组 is empty, hidden from the login list), their permission strings and
// passwords. Every change is one transaction and one log row. The administrators' group 管理组
// always keeps a member, and the signed-in operator (session "username") can neither leave it,
// nor be deleted, nor lose the right to manage operators.
//
// Holding the operator right (234) is not enough to raise anyone: only members of 管理组 may put an
// operator into 管理组 (or take one out, or delete one), grant rights they do not hold themselves,
// or set another operator's password. Everyone else changes only their own password, knowing the
// current one. Every new password follows the company's password policy.
class OperatorRules {
public:
    static constexpr int kOperatorFunction = 234;
    static QString AdminGroup() { return QStringLiteral("管理组"); }

    OperatorRules(TVXDataSetSpool &pool, const SessionParams &params) : m_pool(pool), m_params(params) {}

    QStringList groups() const;
    QStringList membersOf(const QString &group) const;
    bool isGroup(const QString &name) const;
    QString groupOf(const QString &name) const;
    QString rightsOf(const QString &name) const;

    // Each returns false with the reason in error (nothing written).
    bool addGroup(const QString &name, const QString &note, QString &error);
    // A new operator starts with the rights of its group and the given password.
    bool addOperator(const QString &name, const QString &group, const QString &note, const QString &password,
                     QString &error);
    bool changeGroup(const QString &name, const QString &group, QString &error);
    // A group must be empty first; an operator goes with its row.
    bool remove(const QString &name, QString &error);
    bool setRights(const QString &name, const QString &permissions, QString &error);
    // Stored hashed; an operator's own password needs the current one.
    bool setPassword(const QString &name, const QString &current, const QString &password, QString &error);

    // The signed-in operator, and whether they belong to 管理组.
    QString self() const;
    bool selfIsAdministrator() const;
    // A permission string of every position 1..599 from a base string: characters of code 64
    // (no right) where the base has none.
    static QString Normalised(const QString &permissions);

private:
    bool lastAdministrator(const QString &name) const;
    // Empty when the signed-in operator may give these rights to someone holding `old`, else why not.
    QString grantProblem(const QString &old, const QString &rights) const;
    bool passwordAllowed(const QString &password, QString &error) const;
    void log(const QString &action, const QString &description);

    TVXDataSetSpool &m_pool;
    const SessionParams &m_params;
};

} // namespace basedata
