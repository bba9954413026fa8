/*
 * Checks how SessionParams handles names: a name matches in any case, setting it again keeps one
 * entry under its first spelling, and an empty value removes the entry.
 */
#include "sessionparams.h"

#include <gtest/gtest.h>

TEST(SessionParams, NamesIgnoreCaseAndEmptyRemoves)
{
    SessionParams p;
    p.setValue(QStringLiteral("companyname"), QStringLiteral("华东机械"));
    EXPECT_EQ(p.value(QStringLiteral("CompanyName")), QStringLiteral("华东机械"));
    p.setValue(QStringLiteral("COMPANYNAME"), QStringLiteral("新名"));
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p.lines().first(), QStringLiteral("companyname=新名"));
    p.setValue(QStringLiteral("companyName"), QString());
    EXPECT_FALSE(p.contains(QStringLiteral("companyname")));
    EXPECT_EQ(p.value(QStringLiteral("companyname")), QString());
    EXPECT_EQ(p.value(QStringLiteral("missing")), QString());
}
