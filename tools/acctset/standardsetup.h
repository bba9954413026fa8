#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class DemoWriter;

// What every account set holds before anyone signs in, demo or not.

// The group of administrators: its members get every right of every function at login.
inline const QString kAdministratorGroup = QStringLiteral("管理组");

// One numbering rule per bill kind of the modules (DJBHRULE): prefix, two-digit year and month,
// a four-digit serial, the number shown as soon as a new bill is started.
struct NumberingRule {
    QString bill;    // 单据名称: the bill's title
    QString prefix;  // 单号前辍
};
const QList<NumberingRule> &StandardNumberingRules();

// The company settings (CONFIG) of a new company, in the order the host reads them, the few the
// modules read directly after them: the company name, books starting on the first day of the
// month of booksStart, calendar months as periods, amounts with two decimals, stock control and
// the outsourcing limits on, the reminders off.
QList<QPair<QString, QString>> StandardCompanySettings(const QString &companyName, const QDate &booksStart);

// Writes the numbering rules above.
void WriteStandardNumberingRules(DemoWriter &writer);
// Writes a group of operators: a row of its own, hidden from the login list, whose password is the
// hash of a random secret nobody knows, so that the group's name cannot be used to sign in.
void WriteGroup(DemoWriter &writer, const QString &name, const QString &note);
// Writes the group of administrators.
void WriteAdministratorGroup(DemoWriter &writer);

// The first operator of an empty account set.
struct FirstAdministrator {
    QString name;
    QString password;  // stored as a salted hash only
};

// Checks a first administrator before anything is written: a name (not the group's own) and a
// password. Returns false with a message.
bool CheckFirstAdministrator(const FirstAdministrator &admin, QString *error);

// Fills an account set that has just received its schema so that it can be used: the group of
// administrators and the first administrator in it with every right, the company settings, the
// base currency and the numbering rules. Runs inside the caller's transaction; throws DbError.
void WriteStandardSetup(DemoWriter &writer, const QString &companyName, const FirstAdministrator &admin,
                        const QDate &today);
