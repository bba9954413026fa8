#pragma once

#include <QString>

class TVXDataSetSpool;

// The company's password policy: the minimum length of a new password (company setting
// kMinimumPasswordLengthKey in CONFIG, default kDefaultMinimumPasswordLength). It applies wherever
// a password is set: a new operator, a changed password, the first administrator of a new
// account set.
inline constexpr int kDefaultMinimumPasswordLength = 6;
inline constexpr int kLowestMinimumPasswordLength = 4;
inline constexpr int kHighestMinimumPasswordLength = 64;
inline const char *const kMinimumPasswordLengthKey = "PWMINLEN";

// The account set's minimum, or the default when the setting is unset or not a number in range.
int MinimumPasswordLength(TVXDataSetSpool &pool);
// Empty when the password may be set, else the message saying why not. Length counts characters
// (a Chinese character is one).
QString CheckNewPassword(const QString &password, int minimumLength = kDefaultMinimumPasswordLength);
