// The outsourcing lists and the order tracking on the demo company (and on ten copies of it): every
// list opens filled without a message, and the material held at the firms agrees, line by line and
// to the last decimal, with the oracle's computation from the stored bills.
#include "heldoracle.h"
#include "outsrclistsfixture.h"

#include "baobiaobaseclass.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "demodata.h"
#include "outsrcmainform.h"
#include "weiwaigenzong.h"
#include "weiwaizaichang.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>

namespace {

// Fixture run once per scale value; GetParam() goes to FillDemoData as the number of copies of the
// demo company to fill in.
class DemoListsTest : public ModuleListsTest, public ::testing::WithParamInterface<int> {
protected:
    // Steps run in a fixed order: the base fixture, then the demo data in one committed
    // transaction, then systemdate set to m_today, and only then the outsourcing main form is
    // built.
    void SetUp() override
    {
        ModuleListsTest::SetUp();
        QSqlDatabase database = db.db();
        ASSERT_TRUE(database.transaction());
        FillDemoData(database, GetParam(), m_today);
        ASSERT_TRUE(database.commit());
        db.params().setValue(QStringLiteral("systemdate"), m_today.toString(Qt::ISODate));
        buildModule<outsrc::TfdMainForm>();
    }

    // Opens a list through the main form's action of that object name and returns the widget it
    // shows, for the caller to cast.
    QWidget *trigger(const char *name) { return triggerAction(QString::fromLatin1(name)); }

    // "order|code" → "firm required/issued/returned/consumed/held" from a held grid.
    static QMap<QString, QString> GridHeld(const TCDGrid *grid, const QString &order = {})
    {
        // Example of one entry: key "WD1|M1" with text "厂 40/30/0/12.5/17.5". When an order is
        // passed, that order is used in every key and the firm is left out of the text, as for the
        // tracking form's grid.
        QMap<QString, QString> out;
        const QStringList codes = DataColumn(grid, QStringLiteral("物料编号"));
        const QStringList orders = order.isEmpty() ? DataColumn(grid, QStringLiteral("订单号")) : QStringList();
        const QStringList firms = order.isEmpty() ? DataColumn(grid, QStringLiteral("加工厂商")) : QStringList();
        QList<QStringList> figures;
        // These columns are read in the same order as OracleTexts writes the oracle's figures, so
        // equal texts mean equal figures.
        for (const char *title : {"需发数量", "已发数量", "退回数量", "耗用数量", "在厂数量"})
            figures << DataColumn(grid, QString::fromUtf8(title));
        for (int i = 0; i < codes.size(); ++i) {
            QStringList f;
            for (const QStringList &column : figures)
                f << column.value(i);
            out.insert((order.isEmpty() ? orders.value(i) : order) + QLatin1Char('|') + codes[i],
                       (order.isEmpty() ? firms.value(i) + QLatin1Char(' ') : QString()) + f.join(QLatin1Char('/')));
        }
        return out;
    }
    static QMap<QString, QString> OracleTexts(const QMap<QString, OracleHeld> &oracle, const QString &order = {})
    {
        QMap<QString, QString> out;
        for (auto it = oracle.cbegin(); it != oracle.cend(); ++it) {
            // The '|' in the prefix keeps order "WD1" from also matching the keys of "WD10".
            if (!order.isEmpty() && !it.key().startsWith(order + QLatin1Char('|')))
                continue;
            const OracleHeld &h = it.value();
            out.insert(it.key(), (order.isEmpty() ? h.firm + QLatin1Char(' ') : QString()) +
                                     QStringList{UnitsText(h.required), UnitsText(h.issued), UnitsText(h.returned),
                                                 UnitsText(h.consumed), UnitsText(h.held())}
                                         .join(QLatin1Char('/')));
        }
        return out;
    }

    // Fixed date used for the demo data and for the systemdate parameter, so runs do not depend on
    // the clock.
    const QDate m_today{2026, 3, 15};
};

} // namespace

// Opens the order, issue and receipt lists, then checks the held list for open orders, the held
// list for all orders, and one order's tracking form against the oracle.
TEST_P(DemoListsTest, ListsOpenFilledAndHeldFiguresMatchTheOracle)
{
    // Each list must show more than two rows with a total row last, and is closed before the next
    // is opened.
    for (const char *name : {"bWWDDBiao", "bWWLLBiao", "bWWRKBiao"}) {
        auto *form = dynamic_cast<TfbiaoBaseClass *>(trigger(name));
        ASSERT_NE(form, nullptr) << name;
        EXPECT_GT(form->Grid1->RowCount(), 2) << name;
        EXPECT_TRUE(form->Grid1->IsTotalRow(form->Grid1->RowCount() - 1)) << name;
        form->aExit->trigger();
        QApplication::processEvents();
    }
    // Any message shown by any of the three lists fails the test and is printed.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    // The list of every open order.
    auto *held = dynamic_cast<outsrc::TfbWWZCBiao *>(trigger("bWWZCBiao"));
    ASSERT_NE(held, nullptr);
    // true limits the oracle to open orders, matching the held list's default state.
    const QMap<QString, OracleHeld> oracle = HeldOracle(db.db(), true);
    ASSERT_FALSE(oracle.isEmpty());
    // Comparing whole maps checks the set of order and material keys and every figure in one step,
    // whatever the grid's row order.
    EXPECT_EQ(GridHeld(held->Grid1), OracleTexts(oracle));

    // Every order, those received in full too (the semi-finished parts sent out for plating and
    // assembly are used as they are).
    held->chkAll->setFocus();
    // The space key on the focused checkbox toggles it as a user would; the refresh then reloads
    // the grid.
    QTest::keyClick(held->chkAll, Qt::Key_Space);
    held->aRefresh->trigger();
    QApplication::processEvents();
    const QMap<QString, OracleHeld> all = HeldOracle(db.db(), false);
    // More keys than the open-only oracle shows that the checkbox really widened the list.
    EXPECT_GT(all.size(), oracle.size());
    EXPECT_EQ(GridHeld(held->Grid1), OracleTexts(all));

    // Tracking of one open order, typed into the order box.
    const QString order = oracle.firstKey().section(QLatin1Char('|'), 0, 0);
    auto *tracking = dynamic_cast<outsrc::TfbWWZBiao *>(trigger("bWWZBiao"));
    ASSERT_NE(tracking, nullptr);
    tracking->cDD->setFocus();
    TypeText(tracking->cDD, order);
    // Return goes to whatever widget holds focus after typing, which may be an editor other than
    // cDD.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(GridHeld(tracking->GridZC, order), OracleTexts(oracle, order));
    // Net issued quantity of that order: the sum of its issue bill lines minus the sum of its
    // return bill lines, each sum 0 when there are none.
    const QString net = db.scalar(
        QStringLiteral("SELECT COALESCE((SELECT SUM(I.数量) FROM WWLLB H JOIN WWLLB_ITEM I ON I.领料单号=H.领料单号 WHERE H.外发订单号=?),0)"
                       " - COALESCE((SELECT SUM(I.数量) FROM WWTLB H JOIN WWTLB_ITEM I ON I.退料单号=H.退料单号 WHERE H.外发订单号=?),0)"),
        {order, order});
    // The issue grid's last total must equal that net to within half a cent.
    EXPECT_NEAR(double(TCDGrid::StrToFloat2(LastTotal(tracking->GridLL, QStringLiteral("数量")))), net.toDouble(), 0.005);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, DemoListsTest, ::testing::Values(1, 10));
