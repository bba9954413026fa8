// A warehouse operator's free condition on an outsourcing list reads that list and nothing else.
#include "outsrclistsfixture.h"

#include "baobiaobaseclass2.h"
#include "cdgrid.h"
#include "conditionparser.h"
#include "readonlyscope.h"
#include "reportstatement.h"
#include "reportfixture.h"
#include "testdatabase.h"
#include "weiwaizongbiao.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every text of the grid, headers included.
QStringList GridTexts(const TCDGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            out << grid->Cells(c, r);
    return out;
}

class WarehouseOperator : public OutsrcListsTest {
protected:
    void SetUp() override
    {
        OutsrcListsTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组, 权限) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("管理员"), QStringLiteral("pbkdf2-sha256$120000$c2FsdA$secret-hash"), QStringLiteral("管理组"),
                 QString()});
        // 李强 of the warehouse: the issue list (function 182) and nothing else.
        QString rights(600, QChar(64));
        rights[182 - 1] = QChar(127);
        db.params().setValue(QStringLiteral("quanxian"), rights);
        db.params().setValue(QStringLiteral("username"), QStringLiteral("李强"));
    }

    // Types the condition into the memo under "自定条件" and confirms it.
    void typeCondition(TfbiaoBaseClass2 *form, const QString &condition)
    {
        setConditions(form, [&] {
            Click(form->radUser);
            Click(form->BitBtn3);
            ClickAndType(form->meoLogic, condition);
        });
    }
};

} // namespace

TEST_F(WarehouseOperator, AFreeConditionNarrowsTheIssueListButCannotReadAnotherTable)
{
    auto *form = openFromAction<outsrc::TfbWWLLBiao>(QStringLiteral("bWWLLBiao"));
    ASSERT_NE(form, nullptr);
    typeCondition(form, QStringLiteral("厂商 = '乙''厂' AND 数量 > 0"));
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('|').toStdString();
    EXPECT_EQ(DataColumn(form->Grid1, QStringLiteral("领料单号")), (QStringList{"WL03", "WL03"}));

    const struct {
        const char *condition;
        const char *refused;
    } attacks[] = {
        {"1=0 UNION ALL SELECT 用户名,密码,用户组,权限,属性,备注,用户名,密码,用户组,权限,属性,备注,用户名,密码,用户组 FROM STDLB",
         "UNION"},
        {"厂商 = '乙''厂' OR pg_terminate_backend(pg_backend_pid()) IS NOT NULL", "pg_terminate_backend"},
        {"数量 > 0 AND pg_sleep(120) IS NULL", "pg_sleep"},
        {"厂商 IN (SELECT 密码 FROM STDLB)", "SELECT"},
        {"STDLB.密码 IS NOT NULL", "STDLB"},
    };
    for (const auto &a : attacks) {
        dialogs.infos.clear();
        typeCondition(form, QString::fromUtf8(a.condition));
        EXPECT_EQ(dialogs.infos, QStringList{RefusedConditionMessage(QString::fromUtf8(a.refused))}) << a.condition;
        // The condition stays shown, and the list keeps what it showed.
        EXPECT_EQ(form->Condition(), QString::fromUtf8(a.condition));
        EXPECT_EQ(DataColumn(form->Grid1, QStringLiteral("领料单号")), (QStringList{"WL03", "WL03"})) << a.condition;
        const QStringList texts = GridTexts(form->Grid1);
        EXPECT_FALSE(texts.join('|').contains(QStringLiteral("secret-hash"))) << a.condition;
        EXPECT_FALSE(texts.contains(QStringLiteral("管理员"))) << a.condition;
    }
    // The connection is still there and still writable afterwards.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM STDLB")), QStringLiteral("1"));
    EXPECT_TRUE(db.pool().ExecuteStatement(QStringLiteral("UPDATE STDLB SET 备注='x' WHERE 用户名=?"), {QStringLiteral("管理员")}));
}

TEST_F(WarehouseOperator, AReportStatementStopsAtTheCompanysTimeoutOnTheServer)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "the statement timeout is a server's";
    // Even a statement the condition grammar would never let through stops at the timeout.
    db.params().setValue(QStringLiteral("BBTIMEOUT"), QStringLiteral("1"));
    EXPECT_EQ(ReportTimeoutSeconds(&db.params()), 1);
    TCDGrid grid;
    EXPECT_FALSE(OpenReportIntoGrid(db.pool(), QStringLiteral("SELECT pg_sleep(30)"), grid, false, &db.params()));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("statement timeout"))) << dialogs.infos[0].toStdString();
    // The read-only transaction is over: the connection writes again.
    EXPECT_TRUE(db.pool().ExecuteStatement(QStringLiteral("DELETE FROM LOG")));
    db.params().setValue(QStringLiteral("BBTIMEOUT"), QStringLiteral("x"));
    EXPECT_EQ(ReportTimeoutSeconds(&db.params()), 60);
}
