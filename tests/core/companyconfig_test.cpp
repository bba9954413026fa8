/*
 * Tests loading company settings into session values and writing the operation log.
 * LoadCompanyConfig copies CONFIG rows so names read without regard to case, leaves out empty
 * values, and makes Phone readable as telephone. JEDEC defaults to 2 until a row sets it. WriteLog
 * numbers rows from 1, stores a 19-character time, and reports a failure through an info dialog
 * instead of throwing. The dialect recognises a duplicate log number as a unique-key violation.
 */
#include "companyconfig.h"
#include "fakedialogservice.h"
#include "testdatabase.h"

#include "dberror.h"
#include "sqldialect.h"
#include <gtest/gtest.h>

TEST(CompanyConfig, CopiesSettingsWithDefaultDecimals)
{
    TestDatabase t;
    // The doubled quote is SQL escaping, so the stored company name holds a single apostrophe.
    t.exec(QStringLiteral("INSERT INTO CONFIG VALUES('CompanyName','华东''精密'),('fax',''),('Phone','021-1')"));
    SessionParams p;
    LoadCompanyConfig(t.pool(), p);
    EXPECT_EQ(p.value(QStringLiteral("companyname")), QStringLiteral("华东'精密"));
    EXPECT_EQ(p.value(QStringLiteral("CompanyName")), QStringLiteral("华东'精密"));
    EXPECT_EQ(p.value(QStringLiteral("telephone")), QStringLiteral("021-1"));
    // fax has an empty value and is not copied.
    EXPECT_FALSE(p.contains(QStringLiteral("fax")));
    EXPECT_EQ(p.value(QStringLiteral("JEDEC")), QStringLiteral("2"));
    t.exec(QStringLiteral("INSERT INTO CONFIG VALUES('JEDEC','4')"));
    // Reloading into the same session picks up the new JEDEC row over the default of 2.
    LoadCompanyConfig(t.pool(), p);
    EXPECT_EQ(p.value(QStringLiteral("jedec")), QStringLiteral("4"));
}

TEST(OperationLog, NumbersFromOneAndContinues)
{
    TestDatabase t;
    FakeDialogService dialogs;
    WriteLog(t.pool(), QStringLiteral("O'Brien"), QStringLiteral("信息"), QStringLiteral("登录"), QStringLiteral("登陆系统 成功"));
    WriteLog(t.pool(), QStringLiteral("张三"), QStringLiteral("信息"), QStringLiteral("退出"), QStringLiteral("退出系统"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT 操作员 FROM LOG WHERE 编号=1")), QStringLiteral("O'Brien"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT 描述 FROM LOG WHERE 编号=2")), QStringLiteral("退出系统"));
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT length(时间) FROM LOG WHERE 编号=2")), QStringLiteral("19"));
}

TEST(OperationLog, DuplicateNumberIsRecognisedAsKeyViolation)
{
    // A second station that computed the same number is refused by the key, and the refusal is
    // recognised so that the writer takes the next number instead of reporting a failure.
    TestDatabase t;
    t.exec(QStringLiteral("INSERT INTO LOG(编号) VALUES(1)"));
    Recordset rs(t.db(), &t.pool().dialect());
    // Opens LOG on the existing row 1, then appends a second row with the same key, so post() must
    // hit the key.
    rs.openTable(QStringLiteral("LOG"), QStringLiteral("编号=?"), {1});
    rs.append();
    rs.setValue(QStringLiteral("编号"), 1);
    try {
        rs.post();
        FAIL() << "duplicate LOG number was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(t.pool().dialect().isUniqueViolation(e.nativeCode(), e.message())) << e.message().toStdString();
    }
}

TEST(OperationLog, FailureIsShownAndTheCallerGoesOn)
{
    TestDatabase t;
    FakeDialogService dialogs;
    // With LOG gone the insert fails. WriteLog still returns, and exactly one info message is
    // shown.
    t.exec(QStringLiteral("DROP TABLE LOG"));
    WriteLog(t.pool(), QStringLiteral("a"), QStringLiteral("信息"), QStringLiteral("登录"), QString());
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("保存日志失败.信息:")));
}
