// The SQL Server connection path (data link Provider=SQLOLEDB → an ODBC connection string → QODBC),
// driven against PostgreSQL's ODBC driver on the test server, since no SQL Server runs here. It
// covers the mapping of the link, opening, bound Unicode text and exact decimals through ODBC,
// and the failure message; the SQL Server dialect's own statements (TOP, MERGE) are not run.
#include "datalink.h"
#include "dberror.h"
#include "recordset.h"
#include "testdatabase.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <gtest/gtest.h>

namespace {

class OdbcLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDatabase::onPostgres())
            GTEST_SKIP() << "needs the PostgreSQL test server and its ODBC driver";
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            GTEST_SKIP() << "Qt's ODBC driver (libqt6sql6-odbc) is not installed";
        db = std::make_unique<TestDatabase>();
    }
    DataLink link(int port) const
    {
        DataLink l = DataLink::parse(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Driver=PostgreSQL Unicode;"
                                                    "Password=\"s;e}kr{it\""));
        l.setValue(QStringLiteral("Data Source"), TestDatabase::serverHost());
        l.setValue(QStringLiteral("Port"), QString::number(port));
        l.setValue(QStringLiteral("Initial Catalog"), db->path());
        l.setValue(QStringLiteral("User ID"), TestDatabase::serverUser());
        return l;
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(OdbcLink, ASqlServerLinkOpensThroughOdbcAndCarriesBoundTextAndExactAmounts)
{
    {
        DataLinkConnection c = OpenDataLink(link(TestDatabase::serverPort()), QString(), QStringLiteral("odbc-link"));
        EXPECT_EQ(c.dialect->kind(), SqlDialect::SqlServer);
        EXPECT_EQ(c.db.driverName(), QStringLiteral("QODBC"));
        const QString name = QStringLiteral("O'Brien 五金贸易(香港)有限公司");
        Recordset rs(c.db, c.dialect.get());
        rs.openTable(QStringLiteral("XSKHB"), QStringLiteral("客户名=?"), {name});
        rs.append();
        rs.setValue(QStringLiteral("客户名"), name);
        rs.setValue(QStringLiteral("联系人"), QStringLiteral("张'三"));
        rs.setValue(QStringLiteral("预收款"), QStringLiteral("1234567.89"));
        rs.post();
        rs.open(QStringLiteral("SELECT 联系人, 预收款 FROM XSKHB WHERE 客户名=?"), {name});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text(QStringLiteral("联系人")), QStringLiteral("张'三"));
        EXPECT_EQ(rs.value(QStringLiteral("预收款")).toString().toDouble(), 1234567.89);
        c.db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odbc-link"));
    // Written through ODBC, read natively.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 联系人 FROM XSKHB")), QStringLiteral("张'三"));
}

TEST_F(OdbcLink, AFailedConnectionIsOneMessageWithoutThePasswordAndLeavesNoConnection)
{
    try {
        OpenDataLink(link(1), QString(), QStringLiteral("odbc-bad"));
        FAIL() << "connected to port 1";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("连接数据库失败"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("kr{it"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("odbc-bad")));
}

} // namespace
