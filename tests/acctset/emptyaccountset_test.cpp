// An account set made without the demo can be used at once: its first administrator signs in with
// every right, the company settings reach the session, and every bill kind of the modules gets
// numbers. On both engines.
#include "companyconfig.h"
#include "demowriter.h"
#include "loginrules.h"
#include "numbering.h"
#include "sessionparams.h"
#include "standardsetup.h"
#include "testdatabase.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class EmptyAccountSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoWriter writer(m_db.db());
        WriteStandardSetup(writer, QStringLiteral("华东机械有限公司"), {QStringLiteral("  张经理 "), QStringLiteral("Kai'men 1")},
                           QDate(2027, 3, 18));
    }
    TestDatabase m_db;
};

TEST_F(EmptyAccountSet, TheFirstAdministratorSignsInWithEveryRightAndNobodyElseCan)
{
    LoginRules rules(m_db.pool(), m_db.params());
    EXPECT_EQ(rules.operatorNames(), QStringList{QStringLiteral("张经理")});  // the group row stays hidden
    EXPECT_TRUE(rules.checkPassword(QStringLiteral("张经理"), QStringLiteral("Kai'men 1")));
    EXPECT_FALSE(rules.checkPassword(QStringLiteral("张经理"), QStringLiteral("kai'men 1")));
    EXPECT_FALSE(rules.checkPassword(QStringLiteral("张经理"), QString()));
    EXPECT_FALSE(rules.checkPassword(QStringLiteral("管理组"), QString()));  // the group is no operator
    EXPECT_EQ(rules.permissionString(QStringLiteral("张经理")), QString(600, QChar(127)));
    // Stored as a hash, not as typed.
    EXPECT_TRUE(m_db.scalar(QStringLiteral("SELECT 密码 FROM STDLB WHERE 用户名=?"), {QStringLiteral("张经理")})
                    .startsWith(QStringLiteral("$argon2id$")));
}

TEST_F(EmptyAccountSet, CompanySettingsReachTheSession)
{
    SessionParams params;
    LoadCompanyConfig(m_db.pool(), params);
    EXPECT_EQ(params.value(QStringLiteral("companyname")), QStringLiteral("华东机械有限公司"));
    EXPECT_EQ(params.value(QStringLiteral("kjstartdate")), QStringLiteral("2027-03-01"));
    EXPECT_EQ(params.value(QStringLiteral("JEDEC")), QStringLiteral("2"));
    EXPECT_EQ(params.value(QStringLiteral("CKKZ")), QStringLiteral("1"));
    EXPECT_FALSE(params.contains(QStringLiteral("address")));  // empty until the company fills it in
    EXPECT_EQ(ReadConfig(m_db.pool(), QStringLiteral("CG_ALLOW_CP")), QStringLiteral("0"));
    EXPECT_EQ(ReadConfig(m_db.pool(), QStringLiteral("WWLLCL")), QStringLiteral("1"));
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT 货币符号 FROM STBZB WHERE 本币=1")), QStringLiteral("RMB"));
}

TEST_F(EmptyAccountSet, EveryBillKindOfTheModulesGetsItsFirstNumber)
{
    struct Bill {
        QString name, table, key;
    };
    const QList<Bill> bills = {
        {QStringLiteral("收款单"), QStringLiteral("XSSKB"), QStringLiteral("收款单号")},
        {QStringLiteral("付款单"), QStringLiteral("CGFKB"), QStringLiteral("付款单号")},
        {QStringLiteral("应收票据"), QStringLiteral("YSPJB"), QStringLiteral("票据号码")},
        {QStringLiteral("外发订单"), QStringLiteral("WWDDB"), QStringLiteral("订单号")},
        {QStringLiteral("外发领料单"), QStringLiteral("WWLLB"), QStringLiteral("领料单号")},
        {QStringLiteral("外发退料单"), QStringLiteral("WWTLB"), QStringLiteral("退料单号")},
        {QStringLiteral("外发入库单"), QStringLiteral("WWRKB"), QStringLiteral("入库单号")},
    };
    const QDateTime now(QDate(2027, 3, 18), QTime(9, 30));
    QSet<QString> prefixes;
    for (const Bill &b : bills) {
        const QString number = NewBillNumber(m_db.pool(), {b.name, b.table, b.key}, now);
        EXPECT_TRUE(number.endsWith(QStringLiteral("27030001"))) << b.name.toStdString() << " " << number.toStdString();
        prefixes << number.chopped(8);
        EXPECT_FALSE(NumberGeneratedAtSave(m_db.pool(), b.name)) << b.name.toStdString();
    }
    EXPECT_EQ(prefixes.size(), bills.size());  // no two kinds share a prefix
}

} // namespace
