// A seeded clerk: new receipts and payments in two currencies, partial and full offsets, refunds,
// edits and deletes of stored bills and audits that block them, all through the forms. After
// every step the balances must be exactly what the stored bills imply.
#include "ledgeroracle.h"
#include "recpayfixture.h"

#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <random>

using recpay::TfdRecPayBill;

namespace {

// supplier selects the payment side (receivings, purchase returns, CGFKB); otherwise the partner
// is a customer on the receipt side.
struct Partner {
    const char *name;
    bool supplier;
};
// Four customers and two suppliers; two of the names contain a quote.
const Partner kPartners[] = {{"甲公司", false}, {"乙'商行", false}, {"丙公司", false}, {"庚贸易", false},
                             {"戊工厂", true},  {"己'厂", true}};

QList<int> Seeds()
{
    // Seeds are comma-separated; blank entries are skipped, and text that is not a number becomes
    // 0 through toInt.
    const QByteArray env = qgetenv("RECPAY_LEDGER_SEEDS");
    QList<int> seeds;
    for (const QByteArray &s : env.split(','))
        if (!s.trimmed().isEmpty())
            seeds << s.trimmed().toInt();
    // With no seeds given, the walk runs for 1, 42 and 2026.
    return seeds.isEmpty() ? QList<int>{1, 42, 2026} : seeds;
}

int Steps()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so those
    // cases, like negatives, fall back to 120 steps.
    const int n = qEnvironmentVariableIntValue("RECPAY_LEDGER_STEPS");
    return n > 0 ? n : 120;
}

} // namespace

class LedgerTest : public RecPayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RecPayTest::SetUp();
        // 庚贸易 is the one USD customer, with 15.5 prepaid, and the cash drawer also gets a USD
        // balance of 300.
        PartnerBuilder(db).customer("庚贸易").code("C05").currency("USD").prepaid(15.5).insert();
        db.exec("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES('现金柜','USD',300)");
        // Seeding before the documents are generated makes the opening amounts repeat for the same
        // seed.
        rng.seed(GetParam());
        // Opening documents: a few deliveries (some already partly settled, one in USD) and a return
        // per customer; receivings and a purchase return per supplier.
        int n = 0;
        for (const Partner &p : kPartners) {
            const QString name = QString::fromUtf8(p.name);
            for (int i = 0; i < 4; ++i) {
                // One counter n runs across all partners and their returns, so every number is
                // unique: the first partner gets D001 to D004, and its return is R005.
                const QString number = QStringLiteral("D%1").arg(++n, 3, 10, QLatin1Char('0'));
                // The month is 1+i and the day is "1" followed by n%10; for example, n=3 and i=2
                // give 2026-03-13.
                const QString date = QStringLiteral("2026-0%1-1%2").arg(1 + i).arg(n % 10);
                const Money amount = cents(1000, 30000);
                // Only the second document of each partner starts half settled.
                const Money done = i == 1 ? amount * 0.5L : Money();
                // Only 庚贸易's first and third documents are in USD, at rate 7.
                const bool usd = name == QStringLiteral("庚贸易") && i % 2 == 0;
                addDocument(p.supplier ? "CGKDB" : "XSPTB", p.supplier ? "入库单号" : "出货单号",
                            p.supplier ? "入库时间" : "出货时间", p.supplier ? "供应商" : "客户",
                            p.supplier ? "已付款" : "已收款", number, date, name, amount.toString(), done.toString(),
                            usd ? "USD" : "RMB", usd ? "7" : "1");
            }
            const QString ret = QStringLiteral("R%1").arg(++n, 3, 10, QLatin1Char('0'));
            addDocument(p.supplier ? "CGTHB" : "XSTHB", "退货单号", "退货时间", p.supplier ? "供应商" : "客户", "已退款", ret,
                        "2026-02-2" + QString::number(n % 10), name, cents(500, 5000).toString(), "0");
        }
        // The opening is read after all seeding; every later check compares against this snapshot.
        start = LedgerOpening::read(db.db());
    }

    // Draws a whole number in [from, to] and passes it times 100 to Money::fromUnits.
    Money cents(int from, int to) { return Money::fromUnits(qint64(std::uniform_int_distribution<int>(from, to)(rng)) * 100); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // ---- operator steps
    TfdRecPayBill *formFor(bool supplier)
    {
        // openPayment returns the payment form's own type, so it is cast to the common bill base.
        TfdRecPayBill *f = supplier ? static_cast<TfdRecPayBill *>(openPayment()) : openReceipt();
        return f;
    }
    void leave(TfdRecPayBill *f)
    {
        // Answers left over from the previous step are dropped. The single No makes aNewExecute
        // discard whatever is on screen.
        dialogs.answers.clear();
        dialogs.answers.enqueue(DialogService::No);  // do not save what is on screen
        f->aNewExecute();
        dialogs.answers.clear();
    }
    void typeAmounts(TfdRecPayBill *f, bool refund, bool usd)
    {
        // how=0 uses cash only, how=1 the bank only, and 2 or 3 use both; a refund negates only
        // the cash amount.
        const int how = pick(4);
        const Money cash = cents(100, 40000);
        if (how != 1) {
            typeInto(f->edtXJ, (refund ? -cash : cash).toString());
            typeInto(f->cbxXJZH, "现金柜");
        }
        if (how != 0) {
            typeInto(f->edtYC, cents(100, 20000).toString());
            typeInto(f->cbxYCZH, "工行");
        }
        if (!refund && pick(4) == 0)
            typeInto(f->edtYS, cents(100, 3000).toString());  // may be cut to what is available
        if (pick(6) == 0)
            typeInto(f->edtZR, cents(1, 500).toString());
        if (usd && pick(2) == 0)
            QTest::mouseClick(f->btnCZ, Qt::LeftButton);
    }
    void offsetAndSave(TfdRecPayBill *f)
    {
        offset(f);
        // When an offset leaves a balance, four times in five a handling is chosen. Otherwise it
        // is left open, so the save may be refused.
        if (!f->edtCS->text().isEmpty() && pick(5) != 0)
            typeInto(f->cbxMakeCS, pick(2) ? f->Side().toPrepay : f->Side().toSurplus);
        save(f);
    }
    QString storedBill(bool supplier)
    {
        const QString table = supplier ? "CGFKB" : "XSSKB", key = supplier ? "付款单号" : "收款单号";
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table));
        QStringList numbers;
        while (q.next())
            numbers << q.value(0).toString();
        // Picks a random stored bill, or returns an empty string when none is stored yet.
        return numbers.isEmpty() ? QString() : numbers[pick(int(numbers.size()))];
    }

    QString step()
    {
        const Partner &p = kPartners[pick(int(std::size(kPartners)))];
        // Ops 0 to 4 make a new bill (3 ticks prepayment, 4 is a refund); 5 and 6 edit amounts; 7
        // resaves with only the remark changed; 8 deletes; 9 toggles the audit.
        const int op = pick(10);
        TfdRecPayBill *f = formFor(p.supplier);
        // Every step starts from a fresh new bill, whatever the form showed before.
        leave(f);
        if (op <= 4) {  // a new bill, sometimes a refund or a pure prepayment
            const bool refund = op == 4;
            typeInto(f->cKH, QString::fromUtf8(p.name));
            if (op == 3)
                QTest::mouseClick(f->chkYSK, Qt::LeftButton, Qt::NoModifier, QPoint(5, f->chkYSK->height() / 2));
            typeAmounts(f, refund, f->cbxBZ->text() == "USD");
            offsetAndSave(f);
            return QStringLiteral("new %1 %2 op %3").arg(f->Side().billName, f->cKH->text()).arg(op);
        }
        const QString number = storedBill(p.supplier);
        if (number.isEmpty())
            return "nothing stored";
        f->OpenBillNumber(number);
        if (op <= 6) {  // edit the amounts and offset again
            typeAmounts(f, pick(5) == 0, f->cbxBZ->text() == "USD");
            offsetAndSave(f);
            return "edit " + number;
        }
        if (op == 7) {
            typeInto(f->BeiZhu, QStringLiteral("改%1").arg(pick(100)));
            save(f);
            return "resave " + number;
        }
        if (op == 8) {
            dialogs.answers.enqueue(DialogService::Yes);
            press(f, f->aDel);
            return "delete " + number;
        }
        // The bill's current audit state decides whether the step audits it or undoes the audit.
        press(f, f->chkCheck->isChecked() ? f->aUnAutiding : f->aAutiding);
        return "audit " + number;
    }

    // ---- invariants
    void checkInvariants(const QString &where)
    {
        SCOPED_TRACE(where.toStdString());
        // Each mismatch is reported as its own failure under the step's trace.
        for (const QString &m : LedgerMismatches(db.db(), start))
            ADD_FAILURE() << m.toStdString();
    }

    std::mt19937 rng;
    LedgerOpening start;
};

TEST_P(LedgerTest, BalancesAreWhatTheStoredBillsImplyAfterEveryStep)
{
    checkInvariants("opening");
    int saved = 0;
    for (int i = 1; i <= Steps(); ++i) {
        dialogs.messages.clear();
        dialogs.infos.clear();
        dialogs.plain.clear();
        const QString what = step();
        // Setting RECPAY_LEDGER_TRACE logs each step, its messages and the number of stored bills.
        if (qEnvironmentVariableIsSet("RECPAY_LEDGER_TRACE"))
            qInfo("%d %s [%s] stored %d", i, qPrintable(what), qPrintable(dialogs.messages.join('|')), count("XSSKB") + count("CGFKB"));
        checkInvariants(QStringLiteral("seed %1 step %2: %3 [%4]")
                            .arg(GetParam())
                            .arg(i)
                            .arg(what, dialogs.messages.join('|')));
        // The walk stops at the first failing step, since every later state builds on it.
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << GetParam() << " failed at step " << i;
            return;
        }
        saved = count("XSSKB") + count("CGFKB");
    }
    // saved holds the bill count after the last completed step.
    EXPECT_GT(saved, 0);  // the walk did store bills
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerTest, ::testing::ValuesIn(Seeds()));
