/*
 * Builds one demo account set per scale with AccountSetCreator and checks its contents with
 * queries. DemoDatabase creates a set on first request, keeps it in a process-wide map and opens
 * it through the data link the creator wrote. Each later request returns the same named
 * connection. Most Check functions state one rule as a query that lists the breaking rows, which
 * ExpectNoRows requires to be empty; Rows and Number run the other statements. A global
 * environment closes the connections and drops any server databases after the last test.
 */
#include "accountsetcreator.h"
#include "datalink.h"
#include "passwordhash.h"
#include "sqldialect.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// One demo account set per scale, created once for all tests of this file, on the engine of the
// run (a database file, or a database on the PostgreSQL test server).
struct DemoAccountSet {
    // Home folder given to the creator; the data link is opened with this folder, so relative
    // paths in it resolve here, and everything in it is deleted with the set.
    QTemporaryDir home;
    // Qt connection name, "demo-" plus the scale, under which the set stays open for all tests.
    QString connection;
    // Empty for a file database; when set, teardown drops this database on the server.
    QString serverDatabase;
};

// Function-local static, so the map exists before the first use from any test. unique_ptr keeps
// each set, and its temporary folder, at a fixed address until teardown clears the map.
std::map<int, std::unique_ptr<DemoAccountSet>> &DemoAccountSets()
{
    static std::map<int, std::unique_ptr<DemoAccountSet>> created;
    return created;
}

// Closes the demo connections and drops the server databases after the last test.
class DemoCleanup : public ::testing::Environment {
public:
    // Runs once after all tests of the process, while the connections are still registered.
    void TearDown() override
    {
        for (auto &[scale, set] : DemoAccountSets()) {
            // database(name, false) returns the handle without opening it. The handle is a
            // temporary that dies at the end of the statement, so removeDatabase on the next line
            // finds no handle still in use.
            QSqlDatabase::database(set->connection, false).close();
            QSqlDatabase::removeDatabase(set->connection);
            // On PostgreSQL, WITH (FORCE) ends any sessions still attached so the drop does not
            // fail.
            if (!set->serverDatabase.isEmpty())
                TestDatabase::serverStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(set->serverDatabase));
        }
        // Destroying the sets removes their temporary home folders and files.
        DemoAccountSets().clear();
    }
};
// Registered during static initialisation, before tests run; gtest takes ownership of the
// environment object.
[[maybe_unused]] auto *const kDemoCleanup = ::testing::AddGlobalTestEnvironment(new DemoCleanup);

QSqlDatabase DemoDatabase(int scale)
{
    // operator[] inserts an empty pointer on the first request for a scale, which is how the set
    // gets built only once.
    auto &slot = DemoAccountSets()[scale];
    if (!slot) {
        slot = std::make_unique<DemoAccountSet>();
        AccountSetOptions o;
        o.home = slot->home.path();
        o.name = QStringLiteral("演示帐套");
        o.demo = true;
        o.scale = scale;
        // A fixed today keeps generated dates stable: the bill checks expect the first sale in
        // 2026-01 and none after 2026-12-12.
        o.today = QDate(2026, 12, 12);
        if (TestDatabase::onPostgres()) {
            // Scale and process id in the name keep concurrent test processes apart on a shared
            // server.
            slot->serverDatabase = QStringLiteral("paxmor_demo_%1_%2").arg(scale).arg(QCoreApplication::applicationPid());
            o.provider = AccountSetOptions::PostgreSQL;
            o.server = TestDatabase::serverHost();
            o.port = TestDatabase::serverPort();
            o.user = TestDatabase::serverUser();
            o.database = slot->serverDatabase;
        }
        o.schemaPath = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");
        AccountSetCreator creator(o);
        QString error;
        // A failed creation is reported but not fatal, because an ASSERT cannot be used in a
        // function returning a value.
        if (!creator.create(&error))
            ADD_FAILURE() << error.toStdString();
        slot->connection = QStringLiteral("demo-%1").arg(scale);
        const auto link = DataLink::read(creator.dataLinkPath());
        if (!link) {
            ADD_FAILURE() << "no data link";
            // An invalid default QSqlDatabase comes back, so later queries fail with reported
            // errors.
            return {};
        }
        // A copy is changed, so the file on disk keeps the values the creator wrote; on PostgreSQL
        // the copy gets the test server's user before opening.
        DataLink withUser = *link;
        if (TestDatabase::onPostgres())
            withUser.setValue(QStringLiteral("User ID"), o.user);
        // The returned connection object is dropped; the database stays registered under
        // slot->connection and is fetched by name below. On failure OpenDataLink throws DbError.
        OpenDataLink(withUser, slot->home.path(), slot->connection);
    }
    // database() with its default argument opens the connection if it has been closed.
    return QSqlDatabase::database(slot->connection);
}

// Rows of a statement as lists of texts.
QList<QStringList> Rows(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // Prepare or exec failures are reported with the SQL text but do not stop the test; the caller
    // then gets no rows.
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    // Values bind by position to the ? placeholders in order.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        rows << row;
    }
    return rows;
}

double Number(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const auto rows = Rows(db, sql, values);
    // No rows gives 0, so a failing query also reads as 0; the error itself is already reported by
    // Rows.
    return rows.isEmpty() ? 0 : rows.first().value(0).toDouble();
}

// A statement that lists what is wrong must come back empty.
void ExpectNoRows(const QSqlDatabase &db, const QString &what, const QString &sql)
{
    const auto rows = Rows(db, sql);
    // Prints how many rows broke the rule and the first of them, columns joined by |.
    EXPECT_TRUE(rows.isEmpty()) << what.toStdString() << ": " << rows.size() << " rows, first: "
                                << (rows.isEmpty() ? std::string() : rows.first().join(QLatin1Char('|')).toStdString());
}

void CheckHoldsAYearOfEveryKindOfBill(const QSqlDatabase &db, int scale)
{
    for (const QString &table : {QStringLiteral("XSPTB"), QStringLiteral("XSTHB"), QStringLiteral("CGKDB"),
                                 QStringLiteral("CGTHB"), QStringLiteral("XSSKB"), QStringLiteral("CGFKB"),
                                 QStringLiteral("YSPJB"), QStringLiteral("WWDDB"), QStringLiteral("WWLLB"),
                                 QStringLiteral("WWTLB"), QStringLiteral("WWRKB"), QStringLiteral("WWJNB"),
                                 QStringLiteral("XSYJB"), QStringLiteral("CGYJB"), QStringLiteral("BOMDB")})
        EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table.toStdString();
    // Lower bound that grows with scale: at least 60 sales bills at scale 1, 120 at scale 2.
    EXPECT_GE(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB")), 60 * scale);
    // Exact customer count per scale: 12 at scale 1, 24 at scale 2.
    EXPECT_EQ(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSKHB")), 12 * scale);
    // Only the first ten characters, the date part, are compared as text; for YYYY-MM-DD text
    // order matches date order.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT MAX(出货时间) FROM XSPTB")).first().first().left(10) <= QStringLiteral("2026-12-12"), true);
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT MIN(出货时间) FROM XSPTB")).first().first().left(7), QStringLiteral("2026-01"));
    for (const QString &type : {QStringLiteral("成品"), QStringLiteral("半成品"), QStringLiteral("原材料"), QStringLiteral("虚拟件")})
        EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM SPMCB WHERE 类型=?"), {type}), 0) << type.toStdString();
    // Exactly one currency may be marked as the home currency.
    EXPECT_EQ(Number(db, QStringLiteral("SELECT COUNT(*) FROM STBZB WHERE 本币=1")), 1);
}

void CheckSettledAmountsNeverExceedTheDocumentsAndSomeAreOpen(const QSqlDatabase &db)
{
    struct Document {
        QString table, settled, kind, key;
    };
    // Each entry names the bill table, its settled-amount column, the item tag of its offsets, and
    // its number column.
    const Document documents[] = {{QStringLiteral("XSPTB"), QStringLiteral("已收款"), QStringLiteral("出货"), QStringLiteral("出货单号")},
                                  {QStringLiteral("XSTHB"), QStringLiteral("已退款"), QStringLiteral("退货"), QStringLiteral("退货单号")},
                                  {QStringLiteral("CGKDB"), QStringLiteral("已付款"), QStringLiteral("采入"), QStringLiteral("入库单号")},
                                  {QStringLiteral("CGTHB"), QStringLiteral("已退款"), QStringLiteral("退货"), QStringLiteral("退货单号")}};
    // A settled amount must lie between 0 and the document amount plus 0.001, and the amount
    // itself must be positive.
    for (const Document &d : documents)
        ExpectNoRows(db, d.table + QStringLiteral(" settled beyond its amount"),
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3<0 OR %3>原币金额+0.001 OR 原币金额<=0").arg(d.key, d.table, d.settled));
    // The settled amount of each document is what the receipt and payment lines offset on it.
    const QString lines[] = {
        QStringLiteral("SELECT D.出货单号 FROM XSPTB D LEFT JOIN (SELECT 立帐单据, SUM(本次冲销) S FROM XSSKB_ITEM WHERE 标='出货' GROUP BY 立帐单据) L ON L.立帐单据=D.出货单号 WHERE ABS(D.已收款-COALESCE(L.S,0))>0.001"),
        QStringLiteral("SELECT D.退货单号 FROM XSTHB D LEFT JOIN (SELECT 立帐单据, SUM(本次冲销) S FROM XSSKB_ITEM WHERE 标='退货' GROUP BY 立帐单据) L ON L.立帐单据=D.退货单号 WHERE ABS(D.已退款+COALESCE(L.S,0))>0.001"),
        QStringLiteral("SELECT D.入库单号 FROM CGKDB D LEFT JOIN (SELECT 立帐单据, SUM(本次冲销) S FROM CGFKB_ITEM WHERE 标='采入' GROUP BY 立帐单据) L ON L.立帐单据=D.入库单号 WHERE ABS(D.已付款-COALESCE(L.S,0))>0.001"),
        QStringLiteral("SELECT D.退货单号 FROM CGTHB D LEFT JOIN (SELECT 立帐单据, SUM(本次冲销) S FROM CGFKB_ITEM WHERE 标='退货' GROUP BY 立帐单据) L ON L.立帐单据=D.退货单号 WHERE ABS(D.已退款+COALESCE(L.S,0))>0.001")};
    for (const QString &sql : lines)
        ExpectNoRows(db, QStringLiteral("settled amount differs from its offsets"), sql);
    // The set must hold a partly paid, an unpaid and a fully paid sales bill.
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE 已收款>0 AND 已收款<原币金额")), 0);
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE 已收款=0")), 0);
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE 已收款=原币金额")), 0);
}

void CheckEveryReceiptAndPaymentBalancesItsOffsets(const QSqlDatabase &db)
{
    // (cash + bank + notes) × rate + prepayment used + discount = offsets × their rate + excess.
    ExpectNoRows(db, QStringLiteral("receipt out of balance"), QStringLiteral(
        "SELECT H.收款单号 FROM XSSKB H LEFT JOIN (SELECT I.收款单号, SUM(I.本次冲销*COALESCE(NULLIF(COALESCE(D.汇率,T.汇率),0),1)) S "
        "FROM XSSKB_ITEM I LEFT JOIN XSPTB D ON I.标='出货' AND D.出货单号=I.立帐单据 LEFT JOIN XSTHB T ON I.标='退货' AND T.退货单号=I.立帐单据 "
        "GROUP BY I.收款单号) L ON L.收款单号=H.收款单号 "
        "WHERE ABS((COALESCE(H.现金,0)+COALESCE(H.银行存款,0)+COALESCE(H.票据,0))*H.汇率+COALESCE(H.预收,0)+COALESCE(H.折让,0)"
        "-COALESCE(L.S,0)-COALESCE(H.超收金额,0))>0.011"));
    // Payments convert nothing: the amounts and offsets are added as stored, within 0.011.
    ExpectNoRows(db, QStringLiteral("payment out of balance"), QStringLiteral(
        "SELECT H.付款单号 FROM CGFKB H LEFT JOIN (SELECT 付款单号, SUM(本次冲销) S FROM CGFKB_ITEM GROUP BY 付款单号) L ON L.付款单号=H.付款单号 "
        "WHERE ABS(COALESCE(H.现金,0)+COALESCE(H.银行存款,0)+COALESCE(H.票据,0)+COALESCE(H.预付,0)+COALESCE(H.折让,0)"
        "-COALESCE(L.S,0)-COALESCE(H.超付金额,0))>0.011"));
    // A non-zero cash or bank amount must name the account it went to, on receipts and payments
    // alike.
    ExpectNoRows(db, QStringLiteral("amount without its account"), QStringLiteral(
        "SELECT 收款单号 FROM XSSKB WHERE (现金<>0 AND COALESCE(现金帐户,'')='') OR (银行存款<>0 AND COALESCE(银行存款帐户,'')='') "
        "UNION SELECT 付款单号 FROM CGFKB WHERE (现金<>0 AND COALESCE(现金帐户,'')='') OR (银行存款<>0 AND COALESCE(银行存款帐户,'')='')"));
}

void CheckPrepaymentsAndAccountBalancesFollowTheBills(const QSqlDatabase &db)
{
    // A customer's prepayment is excess carried to prepayment minus prepayment used: 30 carried
    // and 10 used must leave 20, and the balance may never go negative.
    ExpectNoRows(db, QStringLiteral("customer prepayment"), QStringLiteral(
        "SELECT K.客户名 FROM XSKHB K LEFT JOIN (SELECT 客户, SUM(CASE WHEN 超收处理='转预收' THEN COALESCE(超收金额,0) ELSE 0 END)-SUM(COALESCE(预收,0)) S "
        "FROM XSSKB GROUP BY 客户) R ON R.客户=K.客户名 WHERE ABS(K.预收款-COALESCE(R.S,0))>0.001 OR K.预收款<0"));
    ExpectNoRows(db, QStringLiteral("supplier prepayment"), QStringLiteral(
        "SELECT G.供应商名 FROM CGGYSB G LEFT JOIN (SELECT 供应商, SUM(CASE WHEN 超付处理='转预付' THEN COALESCE(超付金额,0) ELSE 0 END)-SUM(COALESCE(预付,0)) S "
        "FROM CGFKB GROUP BY 供应商) R ON R.供应商=G.供应商名 WHERE ABS(G.预付款-COALESCE(R.S,0))>0.001 OR G.预付款<0"));
    // Running balance = opening balance + cash and bank received - cash and bank paid.
    ExpectNoRows(db, QStringLiteral("account balance"), QStringLiteral(
        "SELECT Z.帐户名, Z.币别, Z.金额, COALESCE(J.期初金额,0)+COALESCE(M.S,0) FROM ZHJEB Z "
        "LEFT JOIN JCZHB J ON J.帐户名=Z.帐户名 AND J.币别=Z.币别 "
        "LEFT JOIN (SELECT 帐户名, 币别, SUM(A) S FROM ("
        "  SELECT 现金帐户 帐户名, 币种 币别, 现金 A FROM XSSKB WHERE 现金 IS NOT NULL "
        "  UNION ALL SELECT 银行存款帐户, 币种, 银行存款 FROM XSSKB WHERE 银行存款 IS NOT NULL "
        "  UNION ALL SELECT 现金帐户, 币种, -现金 FROM CGFKB WHERE 现金 IS NOT NULL "
        "  UNION ALL SELECT 银行存款帐户, 币种, -银行存款 FROM CGFKB WHERE 银行存款 IS NOT NULL) U GROUP BY 帐户名, 币别) M "
        "ON M.帐户名=Z.帐户名 AND M.币别=Z.币别 WHERE ABS(Z.金额-COALESCE(J.期初金额,0)-COALESCE(M.S,0))>0.005 OR Z.金额<0"));
    // Every opening-balance row must have exactly one running-balance row.
    EXPECT_EQ(Number(db, QStringLiteral("SELECT COUNT(*) FROM ZHJEB")), Number(db, QStringLiteral("SELECT COUNT(*) FROM JCZHB")));
}

void CheckStockEqualsTheGoodsMovements(const QSqlDatabase &db)
{
    // Purchases, sales returns, returned material and outsourced receipts add stock; purchase
    // returns, sales and issued material take it away. The sum per warehouse and item must equal
    // the stored quantity, which may not go below zero.
    ExpectNoRows(db, QStringLiteral("stock differs from movements"), QStringLiteral(
        "SELECT K.仓库名称, K.物料编号, K.库存数量, COALESCE(M.Q,0) FROM KCB K LEFT JOIN (SELECT 仓库, 物料, SUM(Q) Q FROM ("
        "  SELECT 进货仓 仓库, 物料编号 物料, 数量 Q FROM CGKDB_VIEW"
        "  UNION ALL SELECT 出货仓, 物料编号, -数量 FROM CGTHB_VIEW"
        "  UNION ALL SELECT 出货仓, 产品编号, -数量 FROM XSPTB_VIEW"
        "  UNION ALL SELECT 进货仓, 产品编号, 数量 FROM XSTHB_VIEW"
        "  UNION ALL SELECT 出料仓, 物料编号, -数量 FROM WWLLB_VIEW"
        "  UNION ALL SELECT 进料仓, 物料编号, 数量 FROM WWTLB_VIEW"
        "  UNION ALL SELECT 进货仓, 物料编号, 数量 FROM WWRKB_VIEW) U GROUP BY 仓库, 物料) M "
        "ON M.仓库=K.仓库名称 AND M.物料=K.物料编号 WHERE ABS(K.库存数量-COALESCE(M.Q,0))>0.0005 OR K.库存数量<0"));
    // Every movement lands in a stock row.
    ExpectNoRows(db, QStringLiteral("movement without stock row"), QStringLiteral(
        "SELECT 物料编号 FROM CGKDB_VIEW WHERE NOT EXISTS (SELECT 1 FROM KCB WHERE 仓库名称=进货仓 AND KCB.物料编号=CGKDB_VIEW.物料编号)"));
}

void CheckOrderProgressFollowsIssuesReturnsAndReceipts(const QSqlDatabase &db)
{
    // Issued quantity is issues minus returned material: 10 issued and 2 returned must store 8. It
    // may not exceed the ordered quantity by more than 0.0005.
    ExpectNoRows(db, QStringLiteral("issued quantity"), QStringLiteral(
        "SELECT Y.订单号, Y.物料编号 FROM WWDDB_YLB Y WHERE ABS(Y.已发数 - "
        "COALESCE((SELECT SUM(数量) FROM WWLLB_VIEW V WHERE V.外发订单号=Y.订单号 AND V.物料编号=Y.物料编号),0) + "
        "COALESCE((SELECT SUM(数量) FROM WWTLB_VIEW V WHERE V.外发订单号=Y.订单号 AND V.物料编号=Y.物料编号),0))>0.0005 "
        "OR Y.已发数>Y.数量+0.0005"));
    // The delivered quantity of an order line equals its outsourced receipts and may not exceed
    // the ordered quantity.
    ExpectNoRows(db, QStringLiteral("delivered quantity"), QStringLiteral(
        "SELECT I.订单号, I.物料编号 FROM WWDDB_ITEM I WHERE ABS(I.已交数 - "
        "COALESCE((SELECT SUM(数量) FROM WWRKB_VIEW V WHERE V.外发订单号=I.订单号 AND V.物料编号=I.物料编号),0))>0.0005 "
        "OR I.已交数>I.数量+0.0005"));
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM WWDDB_ITEM WHERE 已交数<数量")), 0);  // orders still open
}

void CheckMonthlyStatementsAddUpToTheDocuments(const QSqlDatabase &db)
{
    // Per customer, statement totals equal sales minus returns, and the received total equals
    // receipts on sales minus refunds on returns, within 0.005.
    ExpectNoRows(db, QStringLiteral("customer statements"), QStringLiteral(
        "SELECT K.客户名 FROM XSKHB K WHERE ABS(COALESCE((SELECT SUM(总金额) FROM XSYJB WHERE 客户=K.客户名),0) - "
        "COALESCE((SELECT SUM(原币金额) FROM XSPTB WHERE 客户=K.客户名),0) + COALESCE((SELECT SUM(原币金额) FROM XSTHB WHERE 客户=K.客户名),0))>0.005 "
        "OR ABS(COALESCE((SELECT SUM(已收款) FROM XSYJB WHERE 客户=K.客户名),0) - "
        "COALESCE((SELECT SUM(已收款) FROM XSPTB WHERE 客户=K.客户名),0) + COALESCE((SELECT SUM(已退款) FROM XSTHB WHERE 客户=K.客户名),0))>0.005"));
    // A statement number must be the party name, a space, the year, a hyphen and the month, as the
    // columns hold them. || works as concatenation on both engines.
    ExpectNoRows(db, QStringLiteral("statement number form"), QStringLiteral(
        "SELECT 对帐单号 FROM XSYJB WHERE 对帐单号 <> 客户 || ' ' || 年份 || '-' || 月份 "
        "UNION SELECT 对帐单号 FROM CGYJB WHERE 对帐单号 <> 供应商 || ' ' || 年份 || '-' || 月份"));
}

void CheckEveryBillKindHasANumberingRuleThatItsNumbersFollow(const QSqlDatabase &db)
{
    struct Bill {
        QString name, table, key;
    };
    const Bill bills[] = {{QStringLiteral("收款单"), QStringLiteral("XSSKB"), QStringLiteral("收款单号")},
                          {QStringLiteral("付款单"), QStringLiteral("CGFKB"), QStringLiteral("付款单号")},
                          {QStringLiteral("应收票据"), QStringLiteral("YSPJB"), QStringLiteral("票据号码")},
                          {QStringLiteral("外发订单"), QStringLiteral("WWDDB"), QStringLiteral("订单号")},
                          {QStringLiteral("外发领料单"), QStringLiteral("WWLLB"), QStringLiteral("领料单号")},
                          {QStringLiteral("外发退料单"), QStringLiteral("WWTLB"), QStringLiteral("退料单号")},
                          {QStringLiteral("外发入库单"), QStringLiteral("WWRKB"), QStringLiteral("入库单号")}};
    // ASSERT_EQ in this void helper returns from the helper only, so a missing rule skips the
    // remaining bill kinds.
    for (const Bill &b : bills) {
        const auto rule = Rows(db, QStringLiteral("SELECT 单号前辍, 年份位数, 月份位数, 日期位数, 号码位数 FROM DJBHRULE WHERE 单据名称=?"), {b.name});
        ASSERT_EQ(rule.size(), 1) << b.name.toStdString();
        const QString prefix = rule[0][0];
        // The width counts the prefix, two year digits, two month digits and the serial digits:
        // prefix SK with 4 digits gives 2 + 2 + 2 + 4 = 10.
        const int width = prefix.size() + 2 + 2 + rule[0][4].toInt();
        ExpectNoRows(db, b.name + QStringLiteral(" numbers"),
                     QStringLiteral("SELECT %1 FROM %2 WHERE %1 NOT LIKE '%3%' OR LENGTH(%1)<>%4").arg(b.key, b.table, prefix).arg(width));
    }
}

void CheckOperatorsHaveHashedPasswordsAndPermissionStrings(const QSqlDatabase &db)
{
    const auto admin = Rows(db, QStringLiteral("SELECT 密码, 用户组, 权限 FROM STDLB WHERE 用户名='admin'"));
    ASSERT_EQ(admin.size(), 1);
    // The stored password must be a hash, and checking is case-sensitive: admin matches but Admin
    // does not.
    EXPECT_TRUE(IsPasswordHash(admin[0][0]));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("admin"), admin[0][0]));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("Admin"), admin[0][0]));
    EXPECT_EQ(admin[0][1], QStringLiteral("管理组"));
    // 600 characters, each with code 127, give every right.
    EXPECT_EQ(admin[0][2], QString(600, QChar(127)));
    // The operator of the bill forms' layout menu, with every right.
    const auto layouts = Rows(db, QStringLiteral("SELECT 密码, 用户组, 权限 FROM STDLB WHERE 用户名=?"), {QStringLiteral("管理员")});
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("gly1234"), layouts[0][0]));
    EXPECT_EQ(layouts[0][1], QStringLiteral("管理组"));
    EXPECT_EQ(layouts[0][2], QString(600, QChar(127)));

    const auto clerk = Rows(db, QStringLiteral("SELECT 密码, 权限 FROM STDLB WHERE 用户名=?"), {QStringLiteral("王丽")});
    ASSERT_EQ(clerk.size(), 1);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("wl1234"), clerk[0][0]));
    const QString rights = clerk[0][1];
    ASSERT_EQ(rights.size(), 600);
    // Positions are 1-based, so index 84 - 1. The mask keeps the low six bits of each character,
    // and 15 sets the lowest four.
    EXPECT_EQ(rights[84 - 1].unicode() & 63, 15);  // receipts: enter, modify, delete, browse, no audit
    EXPECT_EQ(rights[91 - 1].unicode() & 63, 0);   // no outsourcing orders
    // Only rows with a group are operators, and each must store an argon2id hash.
    ExpectNoRows(db, QStringLiteral("operator listed with a plain password"),
                 QStringLiteral("SELECT 用户名 FROM STDLB WHERE COALESCE(用户组,'')<>'' AND 密码 NOT LIKE '$argon2id$%'"));
    // Group rows are hidden from the login list.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT 用户名 FROM STDLB WHERE 属性 is null or 属性<>'1'")).size(), 4);
}

void CheckBillsOfMaterialsHaveSeveralLevelsAndAPhantomPart(const QSqlDatabase &db)
{
    // Counts BOM lines whose child has its own BOM, which in turn has a child with a BOM, so at
    // least three levels exist.
    EXPECT_GT(Number(db, QStringLiteral(
        "SELECT COUNT(*) FROM BOMDB_VIEW V WHERE EXISTS (SELECT 1 FROM BOMDB B WHERE B.产品编号=V.子件编号) "
        "AND EXISTS (SELECT 1 FROM BOMDB_VIEW W JOIN BOMDB C ON C.编号=W.编号 WHERE C.产品编号=V.子件编号 "
        "AND EXISTS (SELECT 1 FROM BOMDB D WHERE D.产品编号=W.子件编号))")), 0);  // three levels
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM BOMDB_VIEW WHERE 子件类型='虚拟件'")), 0);
    // Usage per base quantity is a fraction, never an integer division.
    EXPECT_DOUBLE_EQ(Number(db, QStringLiteral("SELECT 用量/COALESCE(基数,1) FROM BOMDB_VIEW WHERE 编号='BOM-CP001-A' AND 子件编号='YL-008'")), 0.5);
    // SUM of the default flag must be exactly 1 per product; none and two defaults are both
    // reported.
    ExpectNoRows(db, QStringLiteral("one default BOM per product"),
                 QStringLiteral("SELECT 产品编号 FROM BOMDB GROUP BY 产品编号 HAVING SUM(默认使用)<>1"));
}

void CheckNamesWithAQuoteGoInAndOutIntact(const QSqlDatabase &db)
{
    const QString name = QStringLiteral("O'Brien 五金贸易(香港)有限公司");
    EXPECT_EQ(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSKHB WHERE 客户名=?"), {name}), 1);
    EXPECT_GT(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE 客户=?"), {name}), 0);
    // The same rows through a condition text made by the dialect's quoting.
    const QString condition = QStringLiteral("客户=") + SqliteDialect().quoteText(name);
    EXPECT_EQ(Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE ") + condition),
              Number(db, QStringLiteral("SELECT COUNT(*) FROM XSPTB WHERE 客户=?"), {name}));
    const auto contact = Rows(db, QStringLiteral("SELECT 联系人 FROM XSKHB WHERE 客户名=?"), {name});
    ASSERT_EQ(contact.size(), 1);
    EXPECT_EQ(contact[0][0], QStringLiteral("O'Brien"));
}


// Each test process builds its own demo account set, so related checks share one test.
TEST(DemoData, HoldsAYearOfEveryKindOfBillWithItsMasterData)
{
    // Both calls return the same cached scale-1 connection, so the account set is built only once.
    CheckHoldsAYearOfEveryKindOfBill(DemoDatabase(1), 1);
    CheckBillsOfMaterialsHaveSeveralLevelsAndAPhantomPart(DemoDatabase(1));
}

TEST(DemoData, MoneyAddsUp)
{
    const QSqlDatabase db = DemoDatabase(1);
    CheckSettledAmountsNeverExceedTheDocumentsAndSomeAreOpen(db);
    CheckEveryReceiptAndPaymentBalancesItsOffsets(db);
    CheckPrepaymentsAndAccountBalancesFollowTheBills(db);
    CheckMonthlyStatementsAddUpToTheDocuments(db);
}

TEST(DemoData, GoodsAddUp)
{
    const QSqlDatabase db = DemoDatabase(1);
    CheckStockEqualsTheGoodsMovements(db);
    CheckOrderProgressFollowsIssuesReturnsAndReceipts(db);
}

TEST(DemoData, NumbersOperatorsAndQuotedNames)
{
    const QSqlDatabase db = DemoDatabase(1);
    CheckEveryBillKindHasANumberingRuleThatItsNumbersFollow(db);
    CheckOperatorsHaveHashedPasswordsAndPermissionStrings(db);
    CheckNamesWithAQuoteGoInAndOutIntact(db);
}

// Copies of the company share accounts, warehouses and numbering: everything still adds up.
TEST(DemoData, ScaledUpEverythingStillAddsUp)
{
    // Scale 2 is a separate account set under connection demo-2, built in the same process the
    // first time it is requested.
    const QSqlDatabase db = DemoDatabase(2);
    // Passing the scale makes the count checks expect 120 or more sales bills and exactly 24
    // customers.
    CheckHoldsAYearOfEveryKindOfBill(db, 2);
    CheckSettledAmountsNeverExceedTheDocumentsAndSomeAreOpen(db);
    CheckEveryReceiptAndPaymentBalancesItsOffsets(db);
    CheckPrepaymentsAndAccountBalancesFollowTheBills(db);
    CheckMonthlyStatementsAddUpToTheDocuments(db);
    CheckStockEqualsTheGoodsMovements(db);
    CheckOrderProgressFollowsIssuesReturnsAndReceipts(db);
    CheckEveryBillKindHasANumberingRuleThatItsNumbersFollow(db);
}

} // namespace
