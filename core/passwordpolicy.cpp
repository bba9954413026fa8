/*
 * Reads the account set's minimum password length from the company configuration and judges a
 * proposed password against a given minimum.
 */
#include "passwordpolicy.h"

#include "companyconfig.h"

#include <QList>

int MinimumPasswordLength(TVXDataSetSpool &pool)
{
    bool ok = false;
    const int value = ReadConfig(pool, QString::fromLatin1(kMinimumPasswordLengthKey)).trimmed().toInt(&ok);
    if (!ok || value < kLowestMinimumPasswordLength || value > kHighestMinimumPasswordLength)
        return kDefaultMinimumPasswordLength;
    return value;
}

QString CheckNewPassword(const QString &password, int minimumLength)
{
    if (password.isEmpty())
        return QStringLiteral("密码不能为空");
    // toUcs4 counts code points, so a character outside the Basic Multilingual Plane counts once
    // rather than as two UTF-16 units.
    if (password.toUcs4().size() < minimumLength)
        return QStringLiteral("密码至少要有 %1 个字符").arg(minimumLength);
    return {};
}
