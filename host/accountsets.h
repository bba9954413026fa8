#pragma once

#include <QString>
#include <QStringList>

// The account sets of database.ini (one section per account set, key DATALINK naming its
// data-link file) and the database user of login.ini, both in the home folder.
namespace AccountSets {

// Section names in file order; empty when the file is missing or unreadable (error says why).
QStringList Names(const QString &iniPath, QString *error = nullptr);
// The DATALINK value of a section; "connect.udl" when the section or key is absent.
QString DataLinkOf(const QString &iniPath, const QString &section);

} // namespace AccountSets

// The database name of a data-link file (relative paths from the home folder); "" when the file
// does not exist or names none. Data-link files may be UTF-16 or 8-bit text.
QString ReadCatalog(const QString &path);

// The section of login.ini that holds the login of one account set, named after its data-link
// file as database.ini names it ("LOGIN:data/huadong.udl").
QString LoginSectionOf(const QString &dataLink);

// The database user and password of login.ini ("SA" and "" by default): the account set's own
// section when it has one, else the shared section LOGIN.
struct LoginIni {
    QString userName = QStringLiteral("SA");
    QString password;
    // False with a message in error when the file exists but cannot be read. dataLink: the
    // account set's data-link file as database.ini names it (empty: the section LOGIN).
    bool read(const QString &path, QString *error, const QString &dataLink = {});
};
