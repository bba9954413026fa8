// One outsourcing station for the concurrency tests, driving the issue, return and receipt forms
// offscreen as the warehouse clerk does:
//   outsrc_station CONNECTION SEED STEPS
//       prints "ready", waits for a line on standard input, then takes STEPS seeded steps on the
//       shared order WD1: new issues of its materials, returns, receipts of its products, edits
//       and deletes of stored bills. Prints "saved N edited N deleted N refused N".
#include "billformopening.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "datalink.h"
#include "datasetspool.h"
#include "dberror.h"
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "permissions.h"
#include "pluginhost.h"
#include "sessionparams.h"
#include "weiwailinliaodan.h"
#include "weiwairukudan.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

namespace {

void BringToFront(QMdiArea &area, QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (area.activeSubWindow() != sub) {
                area.setActiveSubWindow(sub);
                QApplication::processEvents();
            }
            return;
        }
}

void TypeInto(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        if (ch.unicode() < 128) {
            QTest::keyClicks(to, QString(ch));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QCoreApplication::sendEvent(to, &event);
        }
    }
}

class Clerk {
public:
    Clerk(QMdiArea &area, FakeDialogService &dialogs, TVXDataSetSpool &pool, int seed)
        : m_area(area), m_dialogs(dialogs), m_pool(pool), m_rng(seed) {}

    int saved = 0, edited = 0, deleted = 0, refused = 0;

    void step()
    {
        const int kind = pick(3);  // issue, return, receipt
        const QString cls = kind == 0 ? QStringLiteral("TfdWWLLD") : kind == 1 ? QStringLiteral("TfdWWTLD") : QStringLiteral("TfdWWRKD");
        const QString number = pick(3) == 0 ? storedBill(kind) : QString();
        auto *form = qobject_cast<TfdCustomBaseClass *>(OpenBillFormByName(cls, number));
        QApplication::processEvents();
        if (!form)
            return;
        m_dialogs.messages.clear();
        m_dialogs.answers.clear();
        if (!number.isEmpty() && !form->IsNew() && pick(2) == 0) {
            m_dialogs.answers.enqueue(DialogService::Yes);
            press(form, form->aDel);
            count(form->IsNew(), deleted);
        } else {
            if (form->IsNew()) {
                auto *ck = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cCK"));
                auto *dd = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cDD"));
                choose(ck, kind == 2 ? QStringLiteral("成品仓") : QStringLiteral("原材料仓"));
                choose(dd, QStringLiteral("WD1"));
                if (auto *cg = form->findChild<TCDBInplaceGridComboBox *>(QStringLiteral("cCG")))
                    type(cg, QStringLiteral("张伟"));
                cell(form, 0, 1, kind == 2 ? QStringLiteral("P%1").arg(1 + pick(2)) : QStringLiteral("M%1").arg(1 + pick(2)));
            }
            cell(form, 3, 1, QString::number(1 + pick(6)));
            const bool wasNew = form->IsNew();
            press(form, form->aSave);
            count(!form->IsModified(), wasNew ? saved : edited);
        }
        m_dialogs.answers.clear();
        m_dialogs.answers.enqueue(DialogService::No);
        CloseForm(form);
        QApplication::processEvents();
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    void count(bool done, int &tally) { done ? ++tally : ++refused; }
    void type(QWidget *widget, const QString &text)
    {
        BringToFront(m_area, widget);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        TypeInto(focus, text);
    }
    void choose(QWidget *widget, const QString &text)
    {
        type(widget, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    void cell(TfdCustomBaseClass *form, int column, int row, const QString &text)
    {
        BringToFront(m_area, form);
        TCDBGrid *grid = form->Grid1;
        const QRect r = grid->visualRect(grid->model()->index(row - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
        TypeInto(grid, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    void press(TfdCustomBaseClass *form, QAction *action)
    {
        BringToFront(m_area, form);
        if (auto *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(action)); button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
        QApplication::processEvents();
    }
    QString storedBill(int kind)
    {
        const char *sql[] = {"SELECT 领料单号 FROM WWLLB ORDER BY 1", "SELECT 退料单号 FROM WWTLB ORDER BY 1",
                             "SELECT 入库单号 FROM WWRKB ORDER BY 1"};
        QSqlQuery q(m_pool.database());
        q.exec(QString::fromUtf8(sql[kind]));
        QStringList numbers;
        while (q.next())
            numbers << q.value(0).toString();
        return numbers.isEmpty() ? QString() : numbers[pick(int(numbers.size()))];
    }

    QMdiArea &m_area;
    FakeDialogService &m_dialogs;
    TVXDataSetSpool &m_pool;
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
    FakeDialogService dialogs;
    try {
        DataLinkConnection c = OpenDataLink(DataLink::parse(args[1]), QString(), QStringLiteral("station"));
        auto pool = std::make_unique<TVXDataSetSpool>(c.db, std::move(c.dialect));
        SessionParams params;
        params.setValue(QStringLiteral("username"), QStringLiteral("站%1").arg(QCoreApplication::applicationPid()));
        params.setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
        params.setValue(QStringLiteral("CKKZ"), QStringLiteral("1"));
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        QApplication::setActiveWindow(&area);
        FormWorkspace::setMdiArea(&area);
        FormClassRegistry registry;
        registry.RegisterFormClass<outsrc::TfdWWRKD>();
        registry.RegisterFormClass<outsrc::TfdWWLLD>();
        registry.RegisterFormClass<outsrc::TfdWWTLD>();
        HostContext context;
        context.pool = pool.get();
        context.params = &params;
        context.registry = &registry;
        PluginHost::attach(context);
        Clerk clerk(area, dialogs, *pool, args[2].toInt());
        const int steps = args[3].toInt();
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < steps; ++i)
            clerk.step();
        std::printf("saved %d edited %d deleted %d refused %d\n", clerk.saved, clerk.edited, clerk.deleted, clerk.refused);
        std::fflush(stdout);
        area.closeAllSubWindows();
        QApplication::processEvents();
        FormWorkspace::setMdiArea(nullptr);
        PluginHost::attach(HostContext{});
        pool.reset();
        c.db.close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "station: %s\n", qUtf8Printable(e.message()));
        return 100;
    }
    return 0;
}
