/*
 * Builds the shared environment for the report tests and the helpers that drive modal dialogs and
 * pop-ups. SetUp points PAXMOR_HOME at a temporary folder holding the default template, stores
 * session parameters, inserts three customers and four log rows, registers the test forms,
 * installs the PDF printer and the counting designer, and attaches the host to the MDI area.
 * TearDown undoes these steps and restores the previous PAXMOR_HOME. WhenModal and WhenPopup start
 * a polling timer that stays in g_waiting until it fires or gives up, so TearDown can fail a test
 * whose awaited window never appeared.
 */
#include "reportfixture.h"
#include "rowbuilders.h"

#include "baobiaobaseclass.h"
#include "cdgrid.h"
#include "operatorinput.h"
#include "permissions.h"
#include "pluginhost.h"
#include "report.h"
#include "reportforms.h"
#include "testhost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QPointer>
#include <QTimer>

// Stands in for the designer: records that a session was requested and which report file it was
// for, without showing any window.
void CountingDesigner::design(Report &report, QWidget *)
{
    ++opened;
    fileName = report.fileName;
}

void ReportFixture::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    // The previous value is kept so TearDown can restore it, or unset the variable if it was
    // empty.
    m_oldHome = qgetenv("PAXMOR_HOME");
    qputenv("PAXMOR_HOME", m_home.path().toUtf8());
    QDir(m_home.path()).mkpath(QStringLiteral("cfg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAXMOR_SOURCE_DIR "/cfg/biaoBaseClass.frf"), home(QStringLiteral("cfg/biaoBaseClass.frf"))));

    SessionParams &params = db.params();
    params.setValue(QStringLiteral("systemdate"), QStringLiteral("2026-03-15"));
    params.setValue(QStringLiteral("quanxian"), Permissions::AdministratorString());
    params.setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
    params.setValue(QStringLiteral("companyname"), QStringLiteral("维诺机械有限公司"));

    PartnerBuilder(db).customer("张'三").code("C001").region("华东").contact("小张").prepaid(100.5).insert();
    PartnerBuilder(db).customer("李四").code("C002").region("华南").contact("小李").prepaid(50).insert();
    PartnerBuilder(db).customer("王五").code("C003").region("华东").contact("小王").prepaid(200).insert();
    const QString log = QStringLiteral("INSERT INTO LOG (编号, 时间, 操作员, 类型, 动作, 描述) VALUES (?, ?, ?, ?, ?, ?)");
    // Log times straddle the session date: one in the month before, two earlier in the session
    // month and one at its end.
    db.exec(log, {1, QStringLiteral("2026-02-27 17:00:00"), QStringLiteral("甲"), QStringLiteral("单据"), QStringLiteral("新增"), QStringLiteral("上月")});
    db.exec(log, {2, QStringLiteral("2026-03-01 08:30:00"), QStringLiteral("甲"), QStringLiteral("单据"), QStringLiteral("新增"), QStringLiteral("XS001")});
    db.exec(log, {3, QStringLiteral("2026-03-10 10:00:00"), QStringLiteral("乙"), QStringLiteral("单据"), QStringLiteral("修改"), QStringLiteral("XS001")});
    db.exec(log, {4, QStringLiteral("2026-03-31 18:00:00"), QStringLiteral("乙"), QStringLiteral("系统"), QStringLiteral("退出系统"), QString()});

    registry.RegisterFormClass<TfbTestCustomers>();
    registry.RegisterFormClass<TfbTestLogList>();
    registry.RegisterFormClass<TfdListedBill>();
    PrintDialogSeam::setInstance(&printer);
    ReportDesignerService::setInstance(&designer);
    AttachTestHost(area, &db.pool(), &db.params(), &registry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
}

namespace {
QList<QPointer<QTimer>> g_waiting;  // steps still waiting for their window
}

void ReportFixture::TearDown()
{
    // A timer still alive here never found its window; the test is failed and the timer deleted so
    // it cannot fire into the next test.
    for (const QPointer<QTimer> &timer : std::as_const(g_waiting))
        if (timer) {
            ADD_FAILURE() << "a window the test waited for never showed";
            delete timer;
        }
    g_waiting.clear();
    // Forms are closed while the host is still attached; the seams are then cleared because
    // printer and designer are fixture members destroyed after TearDown.
    closeAll();
    DetachTestHost(area);
    PrintDialogSeam::setInstance(nullptr);
    ReportDesignerService::setInstance(nullptr);
    if (m_oldHome.isEmpty())
        qunsetenv("PAXMOR_HOME");
    else
        qputenv("PAXMOR_HOME", m_oldHome);
}

void ReportFixture::activateArea()
{
    area.activateWindow();
    // The offscreen platform does not always report the activation; the steps that follow check
    // what they need themselves.
    (void)QTest::qWaitForWindowActive(&area);
}

void ReportFixture::closeAll()
{
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Searches the header row (row 0) for the title and returns rows 1 onwards of each matching
// column; no match gives an empty list, and duplicate titles are concatenated.
QStringList ReportFixture::gridColumn(TfbiaoBaseClass *form, const QString &title) const
{
    QStringList out;
    TCDGrid *grid = form->Grid1;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Cells(c, 0) == title)
            for (int r = 1; r < grid->RowCount(); ++r)
                out << grid->Cells(c, r);
    return out;
}

namespace {

void WhenShown(const std::function<QWidget *()> &find, const std::function<void(QWidget *)> &step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    g_waiting << timer;
    // The lambda is not mutable, so the try count lives behind a shared pointer to be incremented
    // across timeouts.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, find, step, tries] {
        QWidget *window = find();
        if (!window || !window->isVisible()) {
            // 500 tries at 10 ms give the window about five seconds before the test is failed.
            if (++*tries > 500) {
                timer->stop();
                g_waiting.removeAll(timer);
                timer->deleteLater();
                ADD_FAILURE() << "the expected window did not show";
            }
            return;
        }
        timer->stop();
        g_waiting.removeAll(timer);
        timer->deleteLater();
        // A user's first click activates the window; QTest's clicks do not, so make sure the
        // dialog really is the active window before the keys of the step go to its focus.
        for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) {
            window->activateWindow();
            QTest::qWait(10);
        }
        // If activation still has not taken after about a second of retries, it is forced, so that
        // the step's keys reach the dialog.
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        step(window);
        // The step may have closed the window itself; otherwise it is closed here so that the
        // modal call returns.
        if (window->isVisible())
            window->close();
    });
    timer->start();
}

} // namespace

void WhenModal(const std::function<void(QWidget *)> &step)
{
    WhenShown([] { return QApplication::activeModalWidget(); }, step);
}

void WhenPopup(const std::function<void(QWidget *)> &step)
{
    WhenShown([] { return QApplication::activePopupWidget(); }, step);
}

void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void ClickAndType(QWidget *widget, const QString &text)
{
    Click(widget);
    if (QApplication::focusWidget() != widget && !widget->isAncestorOf(QApplication::focusWidget()))
        widget->setFocus(Qt::MouseFocusReason);
    TypeText(widget, text);
}

void ClickItem(QListWidget *list, const QString &text, bool space)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // ASSERT in a void helper returns from it at once, so nothing is clicked when the text is not
    // listed.
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // Scrolling first makes visualItemRect a visible area, so the click at its centre lands on the
    // item.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    if (space)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}
