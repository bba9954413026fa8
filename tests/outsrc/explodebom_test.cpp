/*
 * Tests for ExplodeBom, BomUsagePerUnit, ExplosionLevels and MulDiv on a fresh TestDatabase per
 * test, filled through AddMaterial and AddBom. Order lines go in as BomItem lists and come out
 * compared as a "code=quantity" listing in list order, so each case checks the codes, quantities
 * and order at once. Quantities are Money values parsed from text, so the expected figures are
 * exact decimals.
 */
#include "bomfixture.h"
#include "explodebom.h"

#include <gtest/gtest.h>

using namespace outsrc;

namespace {

// Parses from text so that test figures such as 0.3 are exact decimals rather than the nearest
// double.
Money M(const char *text) { return Money::parse(QString::fromUtf8(text)); }

// An empty date and an empty BOM number are the defaults; a BOM number picks that BOM for the
// line.
BomItem Item(const char *code, const char *quantity, const QDate &date = {}, const char *bom = "")
{
    BomItem i;
    i.code = QString::fromUtf8(code);
    i.quantity = M(quantity);
    i.bom = QString::fromUtf8(bom);
    i.date = date;
    return i;
}

// "code=quantity" per item, in list order.
QString Listing(const QList<BomItem> &items)
{
    QStringList out;
    for (const BomItem &i : items)
        out << i.code + QLatin1Char('=') + i.quantity.toString();
    return out.join(QLatin1Char(' '));
}

// Each test gets its own TestDatabase, so BOMs added in one test are not seen by another.
class ExplodeBomTest : public ::testing::Test {
protected:
    TestDatabase t;
};

} // namespace

// P=10 gives A=10×2/1=20 and B=10×1/4=2.5; Q=3 gives C=3×0.1=0.3, the base 0 counting as 1; P and
// Q themselves are gone from the result.
TEST_F(ExplodeBomTest, QuantitiesAreExactDecimalsAndTheParentGoes)
{
    AddMaterial(t, QStringLiteral("P"), QStringLiteral("成品"));
    AddBom(t, QStringLiteral("BOM-P"), QStringLiteral("P"), true, {{"A", 2, 1}, {"B", 1, 4}});
    AddBom(t, QStringLiteral("BOM-Q"), QStringLiteral("Q"), true, {{"C", 0.1, 0}});
    const BomExplosion r = ExplodeBom(t.pool(), {Item("P", "10"), Item("Q", "3")}, 2);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(Listing(r.items), QStringLiteral("A=20 B=2.5 C=0.3"));
    // Exact equality with 0.3 holds only because quantities are decimals; a double product would
    // be 0.30000000000000004.
    EXPECT_EQ(r.items[2].quantity, M("0.3"));
    // B's usage of 1 per base of 4 gives 0.25 per unit of P.
    EXPECT_EQ(r.items[1].ratio, M("0.25"));  // usage per unit of P
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST_F(ExplodeBomTest, LevelsSharedComponentsAndProductsWithoutBom)
{
    // P1 ← S1 ← S2 ← R (three levels below P1); P2 shares S1's component K with S1; N has no BOM.
    AddBom(t, QStringLiteral("B-P1"), QStringLiteral("P1"), true, {{"S1", 2, 1}, {"K", 1, 1}});
    AddBom(t, QStringLiteral("B-S1"), QStringLiteral("S1"), true, {{"S2", 1, 2}, {"K", 3, 1}});
    AddBom(t, QStringLiteral("B-S2"), QStringLiteral("S2"), true, {{"R", 0.5, 1}});
    AddBom(t, QStringLiteral("B-P2"), QStringLiteral("P2"), true, {{"K", 4, 1}});
    struct Case {
        int passes;
        const char *listing;
    } cases[] = {
        {0, "P1=10 P2=1 N=7"},
        {1, "N=7 S1=20 K=14"},
        {2, "N=7 K=74 S2=10"},  // the third level stays as the sub-assembly
        {3, "N=7 K=74 R=5"},
        {9, "N=7 K=74 R=5"},    // nothing left to explode: the passes stop
    };
    // Pass 1: P1=10 gives S1=20 and K=10, and P2=1 gives K=4, so K=14. Pass 2: S1=20 gives
    // S2=20×1/2=10 and K=60, so K=74. Pass 3: S2=10 gives R=5. N has no BOM and stays at 7
    // throughout.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.passes);
        const BomExplosion r = ExplodeBom(t.pool(), {Item("P1", "10"), Item("P2", "1"), Item("N", "7")}, c.passes);
        EXPECT_EQ(Listing(r.items), QString::fromUtf8(c.listing));
    }
}

TEST_F(ExplodeBomTest, AComponentExplodedEarlierInThePassStillReceivesWhatALaterParentNeeds)
{
    // A is an order line of its own and a component of P, which comes after it.
    AddBom(t, QStringLiteral("B-A"), QStringLiteral("A"), true, {{"X", 1, 1}});
    AddBom(t, QStringLiteral("B-P"), QStringLiteral("P"), true, {{"A", 2, 1}});
    // In pass 1, A=5 gives X=5 and P=10 gives A=20; in pass 2 that A=20 gives X=20, so X ends at
    // 25.
    const BomExplosion r = ExplodeBom(t.pool(), {Item("A", "5"), Item("P", "10")}, 2);
    EXPECT_EQ(Listing(r.items), QStringLiteral("X=25"));
}

// Q has two BOMs, neither marked default, and the first one added (OLDEST) is the one used.
TEST_F(ExplodeBomTest, TheLineBomWinsOverTheDefaultAndTheDefaultOverTheOldest)
{
    AddBom(t, QStringLiteral("OLD"), QStringLiteral("P"), false, {{"O", 1, 1}});
    AddBom(t, QStringLiteral("DEF"), QStringLiteral("P"), true, {{"D", 1, 1}});
    AddBom(t, QStringLiteral("OLDEST"), QStringLiteral("Q"), false, {{"Q1", 1, 1}});
    AddBom(t, QStringLiteral("NEWER"), QStringLiteral("Q"), false, {{"Q2", 1, 1}});
    EXPECT_EQ(Listing(ExplodeBom(t.pool(), {Item("P", "1")}, 1).items), QStringLiteral("D=1"));
    EXPECT_EQ(Listing(ExplodeBom(t.pool(), {Item("P", "1", {}, "OLD")}, 1).items), QStringLiteral("O=1"));
    EXPECT_EQ(Listing(ExplodeBom(t.pool(), {Item("Q", "1")}, 1).items), QStringLiteral("Q1=1"));
}

// A has a lead time of 3 days: P's 20 May becomes 17 May, Q's 10 May becomes 7 May, and the merged
// line takes the earlier 7 May.
TEST_F(ExplodeBomTest, NeededDatesGoBackByLeadTimeAndTheEarlierWins)
{
    AddMaterial(t, QStringLiteral("A"), QStringLiteral("原材料"), 3);
    AddBom(t, QStringLiteral("B-P"), QStringLiteral("P"), true, {{"A", 1, 1}});
    AddBom(t, QStringLiteral("B-Q"), QStringLiteral("Q"), true, {{"A", 1, 1}});
    const BomExplosion r =
        ExplodeBom(t.pool(), {Item("P", "1", QDate(2026, 5, 20)), Item("Q", "1", QDate(2026, 5, 10))}, 1);
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(r.items[0].date, QDate(2026, 5, 7));
}

// XN has the phantom type; the callback returns the replacement code, or nullopt to cancel the
// whole calculation.
TEST_F(ExplodeBomTest, APhantomIsReplacedByTheChosenMaterialAndACancelLeavesTheListAsItWas)
{
    AddMaterial(t, QStringLiteral("XN"), QStringLiteral("虚拟件"));
    AddMaterial(t, QStringLiteral("REAL"), QStringLiteral("原材料"));
    AddBom(t, QStringLiteral("B-P"), QStringLiteral("P"), true, {{"XN", 2, 1}, {"A", 1, 1}});
    AddBom(t, QStringLiteral("B-Q"), QStringLiteral("Q"), true, {{"XN", 1, 1}});
    QStringList asked;
    const BomExplosion r = ExplodeBom(t.pool(), {Item("P", "10"), Item("Q", "5")}, 2,
                                      [&](const QString &code) -> std::optional<QString> {
                                          asked << code;
                                          return QStringLiteral("REAL");
                                      });
    // XN sits under both P and Q but is asked about once, and the answer serves both lines.
    EXPECT_EQ(asked, QStringList{QStringLiteral("XN")});  // once per phantom in one calculation
    // REAL=10×2+5×1=25; A=10 comes from P.
    EXPECT_EQ(Listing(r.items), QStringLiteral("REAL=25 A=10"));

    const QList<BomItem> input{Item("P", "10"), Item("Q", "5")};
    const BomExplosion cancelled =
        ExplodeBom(t.pool(), input, 2, [](const QString &) -> std::optional<QString> { return std::nullopt; });
    EXPECT_TRUE(cancelled.cancelled);
    // On cancel the input list comes back unchanged, not a half-exploded one.
    EXPECT_EQ(Listing(cancelled.items), QStringLiteral("P=10 Q=5"));
}

TEST_F(ExplodeBomTest, ABomContainingItsOwnProductStopsThatBranchWithAMessage)
{
    // SELF lists itself; X needs Y and Y lists X again, a loop two levels deep.
    AddBom(t, QStringLiteral("B-SELF"), QStringLiteral("SELF"), true, {{"SELF", 1, 1}, {"A", 1, 1}});
    AddBom(t, QStringLiteral("B-X"), QStringLiteral("X"), true, {{"Y", 2, 1}});
    AddBom(t, QStringLiteral("B-Y"), QStringLiteral("Y"), true, {{"X", 1, 1}, {"Z", 1, 1}});
    const BomExplosion r = ExplodeBom(t.pool(), {Item("SELF", "1"), Item("X", "3"), Item("OK", "1")}, 20);
    // SELF and Y stay unexploded, so Z never appears; X=3 still gives Y=6 before the loop is
    // found, and OK has no BOM.
    EXPECT_EQ(Listing(r.items), QStringLiteral("SELF=1 OK=1 Y=6"));
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0], QStringLiteral("SELF 的BOM包含其自身,该项不再展开"));
    EXPECT_EQ(r.messages[1], QStringLiteral("X 的BOM经 Y 又包含其自身,该项不再展开"));
}

// With 120 products each two levels deep, the reads must be batched per pass, not issued per item.
TEST_F(ExplodeBomTest, EachPassReadsTheBomsInAFewStatementsWhateverTheNumberOfItems)
{
    QList<BomItem> items;
    for (int p = 0; p < 120; ++p) {
        const QString product = QStringLiteral("P%1").arg(p);
        const QString sub = QStringLiteral("S%1").arg(p);
        BomBuilder(t, product).preferred().line(sub, 1, 1).insert();
        BomBuilder(t, sub).preferred().line(QStringLiteral("R"), 2, 1).insert();
        // The code is set afterwards because Item takes a C string and product is a QString.
        items << Item("", "1");
        items.last().code = product;
    }
    BomReader reader(t.pool());
    const BomExplosion r = ExplodeBom(reader, items, 2);
    // 120 products × 1 sub × 2 R each gives R=240.
    EXPECT_EQ(Listing(r.items), QStringLiteral("R=240"));
    EXPECT_LE(reader.statements(), 6);  // default BOMs, components, materials: per pass
}

TEST_F(ExplodeBomTest, UsagePerUnitIsPerProductOverTheLevelsAsked)
{
    AddBom(t, QStringLiteral("B-P"), QStringLiteral("P"), true, {{"S", 2, 1}, {"K", 1, 4}});
    AddBom(t, QStringLiteral("B-S"), QStringLiteral("S"), true, {{"K", 0.5, 1}});
    AddBom(t, QStringLiteral("B-Q"), QStringLiteral("Q"), true, {{"K", 3, 1}});
    // Two levels: P gives S=2 and K=0.25; S=2 gives K=2×0.5=1, so K=1.25 and S is gone. N has no
    // BOM and maps to itself at 1.
    const auto usage = BomUsagePerUnit(t.pool(), {QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("N")}, 2);
    EXPECT_EQ(usage.value(QStringLiteral("P")).value(QStringLiteral("K")), M("1.25"));
    EXPECT_EQ(usage.value(QStringLiteral("P")).size(), 1);
    EXPECT_EQ(usage.value(QStringLiteral("Q")).value(QStringLiteral("K")), M("3"));
    EXPECT_EQ(usage.value(QStringLiteral("N")).value(QStringLiteral("N")), M("1"));  // no BOM: itself
}

TEST(ExplosionLevels, TheLevelsBoxGivesTwoUnlessItHoldsASensibleNumber)
{
    EXPECT_EQ(ExplosionLevels(QStringLiteral("2")), 2);
    EXPECT_EQ(ExplosionLevels(QStringLiteral(" 3 ")), 3);
    EXPECT_EQ(ExplosionLevels(QStringLiteral("1")), 1);
    // Blank, zero, negative, non-numeric, fractional and 21 all fall back to 2; " 3 " shows that
    // surrounding spaces are trimmed.
    for (const char *bad : {"", "0", "-1", "abc", "21", "2.5"})
        EXPECT_EQ(ExplosionLevels(QString::fromUtf8(bad)), 2) << bad;
}

TEST(MulDiv, IsExactAndRoundsHalfAwayFromZero)
{
    // MulDiv(a, b, c) is a×b/c to four decimals: 10×1/4=2.5, and 1/3 is cut at 0.3333 while 2/3
    // rounds up to 0.6667, as does −2/3 in magnitude.
    EXPECT_EQ(MulDiv(M("10"), M("1"), M("4")), M("2.5"));
    EXPECT_EQ(MulDiv(M("0.1"), M("3"), M("1")), M("0.3"));
    EXPECT_EQ(MulDiv(M("1"), M("1"), M("3")), M("0.3333"));
    EXPECT_EQ(MulDiv(M("2"), M("1"), M("3")), M("0.6667"));
    EXPECT_EQ(MulDiv(M("-2"), M("1"), M("3")), M("-0.6667"));
    EXPECT_EQ(MulDiv(M("5"), M("1"), M("0")), M("5"));  // a zero base counts as 1
    // A nine-digit amount times 1000 must come out exact, with no overflow or lost digits.
    EXPECT_EQ(MulDiv(M("123456789.1234"), M("1000"), M("1")), M("123456789123.4"));
}
