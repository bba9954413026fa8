// The order counters and the stock stay equal to what the stored bills add up to, whatever
// sequence of issues, returns, receipts, edits and deletes the stations run, and never leave
// 0 … 数量 while the limits are on.
#include "datasetspool.h"
#include "fakedialogservice.h"
#include "outsrcledger.h"
#include "rowbuilders.h"
#include "testdatabase.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace outsrc;

namespace {

// Names the header table, key column, line table and header warehouse column of one bill kind;
// they are pasted into the SQL with arg().
struct BillTables {
    MoveKind kind;
    const char *table, *key, *itemTable, *warehouse;
};
// Indices 0, 1 and 2 are issue, return and receipt; the random steps and the refusal cases pick
// bill kinds by these indices.
const BillTables kTables[] = {
    {MoveKind::Issue, "WWLLB", "领料单号", "WWLLB_ITEM", "出料仓"},
    {MoveKind::Return, "WWTLB", "退料单号", "WWTLB_ITEM", "进料仓"},
    {MoveKind::Receipt, "WWRKB", "入库单号", "WWRKB_ITEM", "进货仓"},
};

Money M(const char *t) { return Money::parse(QString::fromUtf8(t)); }

// Fixture with three outsourcing orders, stock in two warehouses, and a record of the opening
// stock to rebuild the stock figures from the bills.
class LedgerTest : public ::testing::Test {
protected:
    // Each of WD1 to WD3 asks for 40 each of M1 to M3, none issued yet, and orders 25 each of P1
    // and P2, none received yet; each warehouse holds 60 of each material.
    void SetUp() override
    {
        for (const char *order : {"WD1", "WD2", "WD3"}) {
            BillBuilder bill(db, BillKind::OutsrcOrder);
            bill.number(QString::fromUtf8(order)).partner(QStringLiteral("厂"));
            for (const char *m : {"M1", "M2", "M3"})
                bill.materialLine(BillLine(QString::fromUtf8(m)).qty(40).set(QStringLiteral("已发数"), 0));
            for (const char *p : {"P1", "P2"})
                bill.line(BillLine(QString::fromUtf8(p)).qty(25).set(QStringLiteral("已交数"), 0));
            bill.insert();
        }
        for (const char *w : {"W1", "W2"})
            for (const char *m : {"M1", "M2", "M3"}) {
                db.exec(QStringLiteral("INSERT INTO KCB(仓库名称,物料编号,库存数量) VALUES(?,?,?)"),
                        {QString::fromUtf8(w), QString::fromUtf8(m), 60});
                // Opening stock by "warehouse|material", the base of the stock equation.
                opening[QString::fromUtf8(w) + QLatin1Char('|') + QString::fromUtf8(m)] = M("60");
            }
        // CKKZ is set to 1 before every test.
        db.params().setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
    }

    // Reads a saved bill back as moves: its order (NULL becomes an empty string), its warehouse
    // and its lines in ID order; Run passes this to PostMoves as the bill's previous state.
    BillMoves Stored(const BillTables &t, const QString &number)
    {
        BillMoves m;
        PooledQuery h(db.pool(), QStringLiteral("SELECT COALESCE(外发订单号,''),%1 FROM %2 WHERE %3=?")
                                     .arg(QString::fromUtf8(t.warehouse), QString::fromUtf8(t.table), QString::fromUtf8(t.key)),
                      {number});
        m.order = h->text(0);
        m.warehouse = h->text(1);
        PooledQuery l(db.pool(), QStringLiteral("SELECT 物料编号,数量 FROM %1 WHERE %2=? ORDER BY ID")
                                     .arg(QString::fromUtf8(t.itemTable), QString::fromUtf8(t.key)),
                      {number});
        for (l->first(); !l->eof(); l->next())
            m.lines.append({l->text(0), Money::fromVariant(l->value(1))});
        return m;
    }

    // A save replaces the bill whole: the lines, then the header, are deleted and then written
    // again.
    void WriteRows(const BillTables &t, const QString &number, const BillMoves &m)
    {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QString::fromUtf8(t.itemTable), QString::fromUtf8(t.key)), {number});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QString::fromUtf8(t.table), QString::fromUtf8(t.key)), {number});
        db.exec(QStringLiteral("INSERT INTO %1(%2,外发订单号,%3) VALUES(?,?,?)")
                    .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.key), QString::fromUtf8(t.warehouse)),
                {number, m.order, m.warehouse});
        for (const LedgerLine &l : m.lines)
            db.exec(QStringLiteral("INSERT INTO %1(%2,物料编号,数量) VALUES(?,?,?)").arg(QString::fromUtf8(t.itemTable), QString::fromUtf8(t.key)),
                    {number, l.code, l.quantity.toVariant()});
    }

    // One save (current set) or delete (current null) as the bills run it: rows, then the moves,
    // in one transaction that commits only when the moves pass.
    bool Run(const BillTables &t, const QString &number, const BillMoves *current)
    {
        // Existence and the stored state are read before any row changes, since the rewrite or
        // delete below would erase the previous state PostMoves needs.
        const bool exists = !db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1=?").arg(QString::fromUtf8(t.key), QString::fromUtf8(t.table)),
                                       {number}).isEmpty();
        const BillMoves stored = exists ? Stored(t, number) : BillMoves{};
        Transaction tx(db.pool());
        if (current)
            WriteRows(t, number, *current);
        else {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QString::fromUtf8(t.itemTable), QString::fromUtf8(t.key)), {number});
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QString::fromUtf8(t.table), QString::fromUtf8(t.key)), {number});
        }
        // A new bill passes no previous state and a delete passes no current one. On a refusal the
        // function returns before commit, and the refusal test checks that nothing of the save
        // remains.
        if (!PostMoves(db.pool(), db.params(), t.kind, exists ? &stored : nullptr, current))
            return false;
        tx.commit();
        return true;
    }

    Money Sum(const QString &sql, const QVariantList &values)
    {
        // SUM over no rows gives NULL, read as empty text, and is taken as 0; otherwise the query
        // is run a second time for its value.
        return Money::fromVariant(db.scalar(sql, values).isEmpty() ? QVariant(0) : QVariant(db.scalar(sql, values)));
    }

    // After any step, three rules must hold. Each material line's issued counter equals issues
    // minus returns of that order and material and lies in 0 … 数量. Each product line's received
    // counter equals the receipts and lies in 0 … 数量. Each stock row equals its opening plus
    // returns and receipts into that warehouse minus issues out of it.
    void ExpectLedgersMatchTheBills(const QString &step)
    {
        SCOPED_TRACE(step.toStdString());
        PooledQuery q(db.pool(), QStringLiteral("SELECT 订单号,物料编号,数量,已发数 FROM WWDDB_YLB"));
        for (q->first(); !q->eof(); q->next()) {
            const QVariantList key{q->text(0), q->text(1)};
            const Money issued = Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWLLB H JOIN WWLLB_ITEM I ON I.领料单号=H.领料单号 "
                                                    "WHERE H.外发订单号=? AND I.物料编号=?"), key);
            const Money returned = Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWTLB H JOIN WWTLB_ITEM I ON I.退料单号=H.退料单号 "
                                                      "WHERE H.外发订单号=? AND I.物料编号=?"), key);
            const Money counted = Money::fromVariant(q->value(3));
            EXPECT_EQ(counted, issued - returned) << q->text(0).toStdString() << ' ' << q->text(1).toStdString();
            EXPECT_GE(counted, Money());
            EXPECT_LE(counted, Money::fromVariant(q->value(2)));
        }
        PooledQuery p(db.pool(), QStringLiteral("SELECT 订单号,物料编号,数量,已交数 FROM WWDDB_ITEM"));
        for (p->first(); !p->eof(); p->next()) {
            const Money received = Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWRKB H JOIN WWRKB_ITEM I ON I.入库单号=H.入库单号 "
                                                      "WHERE H.外发订单号=? AND I.物料编号=?"),
                                       {p->text(0), p->text(1)});
            const Money counted = Money::fromVariant(p->value(3));
            EXPECT_EQ(counted, received);
            EXPECT_GE(counted, Money());
            EXPECT_LE(counted, Money::fromVariant(p->value(2)));
        }
        PooledQuery k(db.pool(), QStringLiteral("SELECT 仓库名称,物料编号,库存数量 FROM KCB"));
        for (k->first(); !k->eof(); k->next()) {
            const QVariantList key{k->text(0), k->text(1)};
            const Money in = Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWTLB H JOIN WWTLB_ITEM I ON I.退料单号=H.退料单号 "
                                                "WHERE H.进料仓=? AND I.物料编号=?"), key)
                + Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWRKB H JOIN WWRKB_ITEM I ON I.入库单号=H.入库单号 "
                                     "WHERE H.进货仓=? AND I.物料编号=?"), key);
            const Money out = Sum(QStringLiteral("SELECT SUM(I.数量) FROM WWLLB H JOIN WWLLB_ITEM I ON I.领料单号=H.领料单号 "
                                                 "WHERE H.出料仓=? AND I.物料编号=?"), key);
            EXPECT_EQ(Money::fromVariant(k->value(2)), opening.value(k->text(0) + QLatin1Char('|') + k->text(1)) + in - out)
                << k->text(0).toStdString() << ' ' << k->text(1).toStdString();
        }
    }

    TestDatabase db;
    // Collects the messages the moves would show, for the refusal tests to read.
    FakeDialogService dialogs;
    QHash<QString, Money> opening;
};

} // namespace

TEST_F(LedgerTest, CountersAndStockEqualTheStoredBillsAfterEveryStep)
{
    // Three fixed seeds of 70 random steps each, so every failure can be replayed.
    for (quint32 seed : {7u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        QRandomGenerator rng(seed);
        QStringList numbers[3];
        int refused = 0, accepted = 0;
        for (int step = 0; step < 70; ++step) {
            const int which = int(rng.bounded(3));
            const BillTables &t = kTables[which];
            QStringList &existing = numbers[which];
            // A new bill is forced while none of that kind exists, since there is nothing to edit
            // or delete.
            const int action = existing.isEmpty() ? 0 : int(rng.bounded(3));  // 0 new, 1 edit, 2 delete
            QString number;
            if (action == 0)
                number = QStringLiteral("%1-%2-%3").arg(QString::fromUtf8(t.key)).arg(seed).arg(step);
            else
                number = existing.at(int(rng.bounded(quint32(existing.size()))));
            bool ok = false;
            if (action == 2) {
                ok = Run(t, number, nullptr);
                if (ok)
                    existing.removeAll(number);
            } else {
                BillMoves m;
                // About one bill in six has no order, so moves without an order are covered too.
                m.order = rng.bounded(6) == 0 ? QString() : QStringLiteral("WD%1").arg(1 + rng.bounded(3));
                m.warehouse = QStringLiteral("W%1").arg(1 + rng.bounded(2));
                const int lines = 1 + int(rng.bounded(3));
                for (int i = 0; i < lines; ++i) {
                    // Receipts take products and issues and returns take materials, matching the
                    // order lines that count them.
                    const QString code = t.kind == MoveKind::Receipt ? QStringLiteral("P%1").arg(1 + rng.bounded(2))
                                                                     : QStringLiteral("M%1").arg(1 + rng.bounded(3));
                    // Quarters and tenths, so that binary fractions would show.
                    m.lines.append({code, Money::fromUnits(qint64(1 + rng.bounded(120)) * 1000)});
                }
                ok = Run(t, number, &m);
                // Only an accepted new bill is added; a refused edit leaves the stored bill as it
                // was.
                if (ok && action == 0)
                    existing << number;
            }
            ok ? ++accepted : ++refused;
            // The check runs after refused steps too, since a refusal must leave the counters and
            // stock as they were.
            ExpectLedgersMatchTheBills(QStringLiteral("seed %1 step %2").arg(seed).arg(step));
            // The first broken step ends the test, instead of piling failures onto later steps.
            if (HasFailure())
                return;
        }
        // Both outcomes occur, so the limits were really exercised.
        EXPECT_GT(accepted, 10);
        EXPECT_GT(refused, 3);
    }
}

TEST_F(LedgerTest, RefusalsNameTheLimitAsTheBillsWordIt)
{
    // WD1's M1 now has 10 asked and 6 issued, leaving 4 to issue and 6 to return; P1 has 100
    // ordered and 60 received, leaving 40.
    db.exec(QStringLiteral("UPDATE WWDDB_YLB SET 数量=10, 已发数=6 WHERE 订单号='WD1' AND 物料编号='M1'"));
    db.exec(QStringLiteral("UPDATE WWDDB_ITEM SET 数量=100, 已交数=60 WHERE 订单号='WD1' AND 物料编号='P1'"));
    struct Case {
        int table;
        const char *code;
        const char *qty;
        const char *message;
    } cases[] = {
        {0, "M1", "5", "数量不允许超领,原外发单原材料有余:4,本单总计:5"},
        {1, "M1", "7", "数量不允许超退,原订单物料只领了:6,本单总计:7"},
        {2, "P1", "50", "入库数量超出,原订单有余:40,本单总计:50"},
        {0, "M2", "61", "仓库存量只有:60,出库数不能超过库存数"},
    };
    // Issuing 5 of M1 against 4 left, returning 7 against 6 issued and receiving 50 of P1 against
    // 40 left are all refused. The M2 case raises the order quantity to 100 so that only the stock
    // of 60 refuses 61.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared per case so that exactly the one message of this refusal is checked.
        dialogs.infos.clear();
        BillMoves m{QStringLiteral("WD1"), QStringLiteral("W1"), {{QString::fromUtf8(c.code), M(c.qty)}}};
        if (QString::fromUtf8(c.code) == QStringLiteral("M2"))
            db.exec(QStringLiteral("UPDATE WWDDB_YLB SET 数量=100 WHERE 订单号='WD1' AND 物料编号='M2'"));
        // Bill "X" is never stored, so each case runs as a new bill.
        EXPECT_FALSE(Run(kTables[c.table], QStringLiteral("X"), &m));
        ASSERT_EQ(dialogs.infos.size(), 1);
        EXPECT_EQ(dialogs.infos[0], QString::fromUtf8(c.message));
    }
    // Nothing of the refused saves stayed.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 已发数 FROM WWDDB_YLB WHERE 订单号='WD1' AND 物料编号='M1'")).toDouble(), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 库存数量 FROM KCB WHERE 仓库名称='W1' AND 物料编号='M2'")).toDouble(), 60);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WWLLB")), QStringLiteral("0"));
    // With the issue limit off the 5 passes.
    db.params().setValue(QStringLiteral("WWLLCL"), QStringLiteral("0"));
    BillMoves ok{QStringLiteral("WD1"), QStringLiteral("W1"), {{QStringLiteral("M1"), M("5")}}};
    EXPECT_TRUE(Run(kTables[0], QStringLiteral("Y"), &ok));
}

TEST_F(LedgerTest, EntryRemainderCountsTheBillAsStored)
{
    // All 10 are issued, so no remainder is left on the order line.
    db.exec(QStringLiteral("UPDATE WWDDB_YLB SET 数量=10, 已发数=10 WHERE 订单号='WD1' AND 物料编号='M1'"));
    // A saved issue of 4 re-entered as 4: limit 0 + 4.
    EXPECT_EQ(OrderRemainderMessage(db.pool(), db.params(), MoveKind::Issue, QStringLiteral("WD1"), QStringLiteral("M1"), M("4"), M("4")),
              QString());
    EXPECT_EQ(OrderRemainderMessage(db.pool(), db.params(), MoveKind::Issue, QStringLiteral("WD1"), QStringLiteral("M1"), M("4"), M("4.5")),
              QStringLiteral("数量不允许超领,原外发单原材料有余:4,本单总计:4.5"));
    db.params().setValue(QStringLiteral("WWTLCT"), QStringLiteral("0"));
    // With WWTLCT set to 0, a return of 99 against nothing stored gives no message.
    EXPECT_EQ(OrderRemainderMessage(db.pool(), db.params(), MoveKind::Return, QStringLiteral("WD1"), QStringLiteral("M1"), M("0"), M("99")),
              QString());
}
