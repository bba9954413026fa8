// One station of receipts and payments for the concurrency tests, driving the real bill forms
// offscreen as an operator does:
//   recpay_station CONNECTION walk SEED STEPS
//       prints "ready", waits for a line on standard input, then takes STEPS seeded steps on the
//       shared partners and documents: new receipts and payments (offset against the open
//       documents), edits and re-saves of stored bills, deletes, audits. Prints one line
//       "saved N edited N deleted N audited N stale N refused N failed N" and, for every failed
//       save, a line "failed: <message>".
//   recpay_station CONNECTION edit NUMBER CASH [wait]
//       loads the stored receipt NUMBER, types CASH as its cash amount; with "wait" prints
//       "loaded" and waits for a line on standard input before saving. Prints "saved", "stale"
//       or "refused: <message>".
//   recpay_station CONNECTION use CUSTOMER PREPAYMENT [wait]
//       the same with a new receipt of CUSTOMER that uses PREPAYMENT of its prepayment.
// The operator's messages are answered by a fake dialog service; the exit code is 0 unless the
// station could not run at all.
#include "billformopening.h"
#include "caifukuandan.h"
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "formopening.h"
#include "money.h"
#include "pluninclass.h"
#include "stationhost.h"
#include "xiaoshoukuandan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <random>

using recpay::TfdRecPayBill;

namespace {

const QString kStale = QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存");

struct Partner {
    const char *name;
    bool supplier;
};
// The partners the concurrency test stores, with their open documents.
const Partner kPartners[] = {{"甲公司", false}, {"乙'商行", false}, {"丙公司", false}, {"庚贸易", false},
                             {"戊工厂", true},  {"己'厂", true}};

TfdRecPayBill *OpenForm(bool supplier, const QString &number = {})
{
    auto *form = qobject_cast<TfdRecPayBill *>(
        OpenBillFormByName(supplier ? QStringLiteral("TfdCFKD") : QStringLiteral("TfdXSKD"), number));
    QApplication::processEvents();
    return form;
}

struct Tally {
    int saved = 0, edited = 0, deleted = 0, audited = 0, stale = 0, refused = 0, failed = 0;
    QStringList failures;
};

class Walk {
public:
    Walk(Station &station, int seed) : m_op(station), m_dialogs(station.dialogs()), m_rng(seed) {}

    void step(Tally &tally)
    {
        m_dialogs.messages.clear();
        m_dialogs.questions.clear();
        m_dialogs.answers.clear();
        const Partner &p = kPartners[pick(int(std::size(kPartners)))];
        const int op = pick(10);
        TfdRecPayBill *f = OpenForm(p.supplier);
        leave(f);
        int *done = nullptr;
        if (op <= 4) {  // a new bill, sometimes a refund or a pure prepayment
            m_op.type(f->cKH, QString::fromUtf8(p.name));
            if (op == 3)
                QTest::mouseClick(f->chkYSK, Qt::LeftButton, Qt::NoModifier, QPoint(5, f->chkYSK->height() / 2));
            typeAmounts(f, op == 4, f->cbxBZ->text() == QStringLiteral("USD"));
            offsetAndSave(f);
            done = &tally.saved;
        } else {
            const QString number = storedBill(p.supplier);
            if (number.isEmpty())
                return;
            f->OpenBillNumber(number);
            QApplication::processEvents();
            if (f->IsNew())
                return;  // deleted by another station in the meantime
            if (op <= 6) {
                typeAmounts(f, pick(5) == 0, f->cbxBZ->text() == QStringLiteral("USD"));
                offsetAndSave(f);
                done = &tally.edited;
            } else if (op == 7) {
                m_op.type(f->BeiZhu, QStringLiteral("改%1").arg(pick(100)));
                m_op.press(f, f->aSave);
                done = &tally.edited;
            } else if (op == 8) {
                m_dialogs.answers.enqueue(DialogService::Yes);
                m_op.press(f, f->aDel);
                done = &tally.deleted;
            } else {
                m_op.press(f, f->chkCheck->isChecked() ? f->aUnAutiding : f->aAutiding);
                done = &tally.audited;
            }
        }
        classify(tally, done);
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    Money cents(int from, int to) { return Money::fromUnits(qint64(std::uniform_int_distribution<int>(from, to)(m_rng)) * 100); }

    void leave(TfdRecPayBill *f)
    {
        m_dialogs.answers.clear();
        m_dialogs.answers.enqueue(DialogService::No);  // do not save what is on screen
        f->aNewExecute();
        m_dialogs.answers.clear();
        m_dialogs.messages.clear();
        m_dialogs.questions.clear();
    }
    void typeAmounts(TfdRecPayBill *f, bool refund, bool usd)
    {
        const int how = pick(4);
        const Money cash = cents(100, 40000);
        if (how != 1) {
            m_op.type(f->edtXJ, (refund ? -cash : cash).toString());
            m_op.type(f->cbxXJZH, QStringLiteral("现金柜"));
        }
        if (how != 0) {
            m_op.type(f->edtYC, cents(100, 20000).toString());
            m_op.type(f->cbxYCZH, QStringLiteral("工行"));
        }
        if (!refund && pick(4) == 0)
            m_op.type(f->edtYS, cents(100, 3000).toString());
        if (pick(6) == 0)
            m_op.type(f->edtZR, cents(1, 500).toString());
        if (usd && pick(2) == 0)
            QTest::mouseClick(f->btnCZ, Qt::LeftButton);
    }
    void offsetAndSave(TfdRecPayBill *f)
    {
        m_op.press(f, f->aChongZhang);
        if (!f->edtCS->text().isEmpty() && pick(5) != 0)
            m_op.type(f->cbxMakeCS, pick(2) ? f->Side().toPrepay : f->Side().toSurplus);
        m_op.press(f, f->aSave);
    }
    QString storedBill(bool supplier)
    {
        const QString table = supplier ? QStringLiteral("CGFKB") : QStringLiteral("XSSKB");
        const QString key = supplier ? QStringLiteral("付款单号") : QStringLiteral("收款单号");
        QSqlQuery q(m_op.pool().database());
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table));
        QStringList numbers;
        while (q.next())
            numbers << q.value(0).toString();
        return numbers.isEmpty() ? QString() : numbers[pick(int(numbers.size()))];
    }
    // What the operator was told decides what became of the step.
    void classify(Tally &tally, int *done)
    {
        QStringList m = m_dialogs.messages;  // what the operator was shown, not asked
        for (const QString &q : m_dialogs.questions)
            m.removeOne(q);
        if (m.contains(kStale)) {
            ++tally.stale;
        } else if (std::any_of(m.cbegin(), m.cend(), [](const QString &t) {
                       return t.startsWith(QStringLiteral("保存数据失败")) || t.startsWith(QStringLiteral("执行失败"));
                   })) {
            ++tally.failed;
            tally.failures << m.join(QLatin1Char('|'));
        } else if (!m.isEmpty()) {
            if (qEnvironmentVariableIsSet("RECPAY_STATION_TRACE"))
                std::fprintf(stderr, "refused: %s\n", qUtf8Printable(m.join(QLatin1Char('|'))));
            ++tally.refused;  // the bill's own checks: over-settlement, audited, nothing to offset...
        } else if (done) {
            ++*done;
        }
    }

    Station &m_op;
    FakeDialogService &m_dialogs;
    std::mt19937 m_rng;
};

QString Flat(const QString &text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5
        || (args[2] != QLatin1String("walk") && args[2] != QLatin1String("edit") && args[2] != QLatin1String("use"))) {
        std::fprintf(stderr, "usage: recpay_station CONNECTION walk SEED STEPS | CONNECTION edit NUMBER CASH [wait]"
                             " | CONNECTION use CUSTOMER PREPAYMENT [wait]\n");
        return 100;
    }
    try {
        Station station(args[1]);
        station.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
        station.registry().RegisterFormClass<recpay::TfdXSKD>();
        station.registry().RegisterFormClass<recpay::TfdCFKD>();
        station.attach();
        FakeDialogService &dialogs = station.dialogs();

        if (args[2] == QLatin1String("walk")) {
            Walk walk(station, args[3].toInt());
            const int steps = args[4].toInt();
            Station::signalAndWait("ready");
            Tally tally;
            for (int i = 0; i < steps; ++i)
                walk.step(tally);
            std::printf("saved %d edited %d deleted %d audited %d stale %d refused %d failed %d\n", tally.saved,
                        tally.edited, tally.deleted, tally.audited, tally.stale, tally.refused, tally.failed);
            for (const QString &f : tally.failures)
                std::printf("failed: %s\n", qUtf8Printable(Flat(f)));
        } else {
            const bool edit = args[2] == QLatin1String("edit");
            TfdRecPayBill *f = OpenForm(false, edit ? args[3] : QString());
            if (!f || f->IsNew() != !edit) {
                std::fprintf(stderr, "receipt %s not found\n", qUtf8Printable(args[3]));
                return 100;
            }
            dialogs.messages.clear();
            if (edit) {
                station.type(f->edtXJ, args[4]);
            } else {
                station.type(f->cKH, args[3]);
                station.type(f->edtYS, args[4]);
            }
            station.press(f, f->aChongZhang);
            if (args.size() > 5 && args[5] == QLatin1String("wait"))
                Station::signalAndWait("loaded");
            dialogs.messages.clear();
            station.press(f, f->aSave);
            if (dialogs.messages.contains(kStale))
                std::printf("stale\n");
            else if (!dialogs.messages.isEmpty())
                std::printf("refused: %s\n", qUtf8Printable(Flat(dialogs.messages.join(QLatin1Char('|')))));
            else
                std::printf("saved\n");
        }
        std::fflush(stdout);
    } catch (const DbError &e) {
        std::fprintf(stderr, "station: %s\n", qUtf8Printable(e.message()));
        return 100;
    }
    return 0;
}
