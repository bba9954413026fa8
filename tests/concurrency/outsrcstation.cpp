// One outsourcing station for the concurrency tests, driving the issue, return and receipt forms
// offscreen as the warehouse clerk does:
//   outsrc_station CONNECTION SEED STEPS
//       prints "ready", waits for a line on standard input, then takes STEPS seeded steps on the
//       shared order WD1: new issues of its materials, returns, receipts of its products, edits
//       and deletes of stored bills. Prints "saved N edited N deleted N refused N".
#include "billformopening.h"
#include "cdbinplacecombogrid.h"
#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "formopening.h"
#include "stationhost.h"
#include "weiwailinliaodan.h"
#include "weiwairukudan.h"

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <cstdio>
#include <random>

namespace {

// Clerk is one station's seeded walk over the issue, return and receipt forms. Each step opens one
// form, edits, saves or deletes it, closes it, and adds the outcome to one of the four public
// tallies.
class Clerk {
public:
    // Answers queued on m_dialogs are what the form receives when it asks a question. The same
    // seed gives the same sequence of picks, but the stored bills it draws from depend on what the
    // other stations have saved.
    Clerk(Station &station, int seed) : m_station(station), m_dialogs(station.dialogs()), m_rng(seed) {}

    int saved = 0, edited = 0, deleted = 0, refused = 0;

    void step()
    {
        // kind picks, in the same order, the form class below, the table in storedBill, the
        // warehouse and the material prefix.
        const int kind = pick(3);  // issue, return, receipt
        const QString cls = kind == 0 ? QStringLiteral("TfdWWLLD") : kind == 1 ? QStringLiteral("TfdWWTLD") : QStringLiteral("TfdWWRKD");
        // One step in three reopens a stored bill of that kind. When none are stored, storedBill
        // returns an empty number and a new bill is opened.
        const QString number = pick(3) == 0 ? storedBill(kind) : QString();
        auto *form = qobject_cast<TfdCustomBaseClass *>(OpenBillFormByName(cls, number));
        // Lets the opened form finish its pending events before its state is read.
        QApplication::processEvents();
        if (!form)
            return;
        // Clears what the previous step left, so the queue holds only the answers this step puts
        // in.
        m_dialogs.messages.clear();
        m_dialogs.answers.clear();
        // Deletes only if a stored number was asked for and the form really loaded it (another
        // station may have deleted it meanwhile, leaving the form new), and then only half the
        // time. The queued Yes confirms the delete, which counts as done when the form is new
        // afterwards.
        if (!number.isEmpty() && !form->IsNew() && pick(2) == 0) {
            m_dialogs.answers.enqueue(DialogService::Yes);
            m_station.press(form, form->aDel);
            count(form->IsNew(), deleted);
        } else {
            // Only a new bill gets its warehouse, order and first material; a stored bill keeps
            // them and only its quantity changes.
            if (form->IsNew()) {
                auto *ck = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cCK"));
                auto *dd = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cDD"));
                m_station.choose(ck, kind == 2 ? QStringLiteral("成品仓") : QStringLiteral("原材料仓"));
                m_station.choose(dd, QStringLiteral("WD1"));
                if (auto *cg = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cCG")))
                    m_station.type(cg, QStringLiteral("张伟"));
                // Picks P1 or P2 for a receipt and M1 or M2 otherwise, the materials of order WD1.
                m_station.cell(form, 0, 1, kind == 2 ? QStringLiteral("P%1").arg(1 + pick(2)) : QStringLiteral("M%1").arg(1 + pick(2)));
            }
            m_station.cell(form, 3, 1, QString::number(1 + pick(6)));
            // Read before saving, because the save itself can change IsNew.
            const bool wasNew = form->IsNew();
            m_station.press(form, form->aSave);
            // A save counts as done when the form is no longer modified afterwards. A save the
            // form refuses leaves it modified and counts as refused.
            count(!form->IsModified(), wasNew ? saved : edited);
        }
        // The queued No answers any question on close, so a refused bill is dropped rather than
        // saved.
        m_dialogs.answers.clear();
        m_dialogs.answers.enqueue(DialogService::No);
        CloseForm(form);
        QApplication::processEvents();
    }

private:
    // Uniform in 0 … n−1; n must be at least 1, which the empty check in storedBill keeps.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    void count(bool done, int &tally) { done ? ++tally : ++refused; }
    QString storedBill(int kind)
    {
        // Indexed by kind. ORDER BY 1 gives a fixed order, so the same seed picks the same
        // position in the same set of numbers.
        const char *sql[] = {"SELECT 领料单号 FROM WWLLB ORDER BY 1", "SELECT 退料单号 FROM WWTLB ORDER BY 1",
                             "SELECT 入库单号 FROM WWRKB ORDER BY 1"};
        // Reads through the station's own connection, so it sees bills other stations have stored.
        QSqlQuery q(m_station.pool().database());
        q.exec(QString::fromUtf8(sql[kind]));
        QStringList numbers;
        while (q.next())
            numbers << q.value(0).toString();
        return numbers.isEmpty() ? QString() : numbers[pick(int(numbers.size()))];
    }

    Station &m_station;
    FakeDialogService &m_dialogs;
    std::mt19937 m_rng;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: outsrc_station CONNECTION SEED STEPS\n");
        return 100;
    }
    // A DbError thrown anywhere in the run ends the process with exit code 100 and its message on
    // standard error.
    try {
        Station station(args[1]);
        station.params().setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
        // Registered before attach, so OpenBillFormByName can open them by class name.
        station.registry().RegisterFormClass<outsrc::TfdWWRKD>();
        station.registry().RegisterFormClass<outsrc::TfdWWLLD>();
        station.registry().RegisterFormClass<outsrc::TfdWWTLD>();
        station.attach();
        Clerk clerk(station, args[2].toInt());
        const int steps = args[3].toInt();
        // Blocks after printing "ready" until the test writes a line, so all stations begin their
        // steps together.
        Station::signalAndWait("ready");
        for (int i = 0; i < steps; ++i)
            clerk.step();
        // The format must match the summary expression in the stations test.
        std::printf("saved %d edited %d deleted %d refused %d\n", clerk.saved, clerk.edited, clerk.deleted, clerk.refused);
        std::fflush(stdout);
    } catch (const DbError &e) {
        std::fprintf(stderr, "station: %s\n", qUtf8Printable(e.message()));
        return 100;
    }
    return 0;
}
