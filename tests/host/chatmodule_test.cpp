/*
 * Tests how the main window TForm1 loads the chat library chat/chatdll from a program folder, and
 * how its status pane and blink timer react before and after loading. The fixture gives each test
 * an empty program folder and points FAKE_CHAT_LOG at a file where the loaded library logs its
 * calls one per line, read back by calls(). A message handler collects warnings that mention chat,
 * so tests can check whether loading complained.
 */
#include "broadcasthub.h"
#include "modu1.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The host's warnings about the chat module (the platform's own are left out).
QStringList g_warnings;

// Only warning-type messages containing chat are kept. All other messages are dropped, not passed
// on to the previous handler.
void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QStringLiteral("chat")))
        g_warnings << message;
}

// A program folder of its own with chat/ below it, and the file the stand-in module writes its
// calls to.
class ChatModuleTest : public ::testing::Test {
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // Kept so TearDown can restore the variable after the test.
        m_previousLog = qgetenv("FAKE_CHAT_LOG");
        qputenv("FAKE_CHAT_LOG", QFile::encodeName(m_logPath));
        g_warnings.clear();
        // Installed last in SetUp and removed first in TearDown, putting the earlier handler back.
        m_previousHandler = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        qputenv("FAKE_CHAT_LOG", m_previousLog);
    }

    // The library file name the host looks for: chat/chatdll with this platform's suffix.
    QString chatFile() const
    {
        // The suffix comes from the built library's file name, so the installed copy carries the
        // platform's own library suffix.
        return m_program.filePath(QStringLiteral("chat/chatdll.") + QFileInfo(QStringLiteral(FAKE_CHAT_MODULE)).suffix());
    }
    void install(const QString &library) const
    {
        QDir(m_program.path()).mkpath(QStringLiteral("chat"));
        // QFile::copy does not overwrite, so any file already at chatFile() makes this fail. The
        // case loop removes it first for that reason.
        ASSERT_TRUE(QFile::copy(library, chatFile()));
    }
    void installBytes(const QByteArray &bytes) const
    {
        QDir(m_program.path()).mkpath(QStringLiteral("chat"));
        QFile file(chatFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList calls() const
    {
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // A missing log means nothing was called. Empty parts are skipped, so a trailing newline
        // adds no entry.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString programFolder() const { return m_program.path(); }
    QString logPath() const { return m_logPath; }

    // Formats a pointer with %p, so the expected attach line can be built from the host context's
    // address.
    static QString address(const void *p) { return QString::asprintf("%p", p); }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_logDir;
    // Declared after m_logDir, so the directory already exists when this path is formed.
    QString m_logPath = m_logDir.filePath(QStringLiteral("chat-calls.txt"));
    QByteArray m_previousLog;
    QtMessageHandler m_previousHandler = nullptr;
};

// Waits (at most two seconds) until the condition holds.
bool WaitFor(const std::function<bool()> &condition)
{
    // Polls every 20 ms while processing events, so timers and queued signals run. A final check
    // decides the result.
    QDeadlineTimer deadline(2000);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(20);
    return condition();
}

} // namespace

TEST_F(ChatModuleTest, PresentModuleIsAttachedOpensOnDoubleClickAndIsUnloadedWithTheWindow)
{
    install(QStringLiteral(FAKE_CHAT_MODULE));
    auto window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *pane = window->findChild<QLabel *>(QStringLiteral("stsChat"));
    auto *blink = window->findChild<QTimer *>(QStringLiteral("chatBlink"));
    ASSERT_TRUE(pane && blink);

    ASSERT_TRUE(window->loadChatModule(programFolder())) << g_warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pane->isEnabled());
    EXPECT_EQ(window->libraries().count(), 1);
    // The attach line carries the host context's address, which shows the library received that
    // very object.
    const QStringList attached{QStringLiteral("attach ") + address(&window->hostContext())};
    EXPECT_EQ(calls(), attached);

    // A second pass keeps the module already loaded.
    EXPECT_TRUE(window->loadChatModule(programFolder()));
    EXPECT_EQ(window->libraries().count(), 1);
    EXPECT_EQ(calls(), attached);

    emit BroadcastHub::instance().chatMessageArrived();
    EXPECT_TRUE(blink->isActive());
    // The blink must blank the pane's text within two seconds.
    ASSERT_TRUE(WaitFor([pane] { return pane->text().isEmpty(); }));

    // A single click neither stops the blink nor calls into the library.
    QTest::mouseClick(pane, Qt::LeftButton);
    EXPECT_TRUE(blink->isActive());
    EXPECT_EQ(calls(), attached);

    QTest::mouseDClick(pane, Qt::LeftButton);
    EXPECT_FALSE(blink->isActive());
    EXPECT_EQ(pane->text(), QStringLiteral("✉"));
    EXPECT_EQ(calls(), attached + QStringList{QStringLiteral("show")});

    // Destroying the window unloads the library, which logs unload after show.
    window.reset();
    const QStringList untilUnloaded = attached + QStringList{QStringLiteral("show"), QStringLiteral("unload")};
    EXPECT_EQ(calls(), untilUnloaded);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChatModuleTest, UnusableModuleLeavesThePaneDisabled)
{
    struct Case {
        const char *name;
        std::function<void(ChatModuleTest &)> prepare;
        bool warned;
    };
    // The three cases are no file, a file that is no loadable library, and a library lacking
    // GetInterface. Only the last two may warn.
    const Case cases[] = {
        {"absent", [](ChatModuleTest &) {}, false},
        {"not a library", [](ChatModuleTest &t) { t.installBytes("MZ\x90 this is no library"); }, true},
        {"no GetInterface", [](ChatModuleTest &t) { t.install(QStringLiteral(FAKE_CHAT_NO_INTERFACE_MODULE)); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The library file and the log are cleared for each case, so a leftover file or old calls
        // cannot leak into the next case.
        QFile::remove(chatFile());
        QFile::remove(logPath());
        g_warnings.clear();
        c.prepare(*this);

        TForm1 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *pane = window.findChild<QLabel *>(QStringLiteral("stsChat"));
        auto *blink = window.findChild<QTimer *>(QStringLiteral("chatBlink"));

        EXPECT_FALSE(window.loadChatModule(programFolder()));
        EXPECT_FALSE(pane->isEnabled());
        EXPECT_EQ(window.libraries().count(), 0);
        EXPECT_EQ(!g_warnings.isEmpty(), c.warned) << g_warnings.join(QLatin1Char('\n')).toStdString();

        emit BroadcastHub::instance().chatMessageArrived();
        EXPECT_FALSE(blink->isActive());
        QTest::mouseDClick(pane, Qt::LeftButton);
        EXPECT_EQ(pane->text(), QStringLiteral("✉"));
        // Only attach and show lines are ruled out, for every line logged in this case.
        for (const QString &call : calls())
            EXPECT_FALSE(call.startsWith(QStringLiteral("attach")) || call == QStringLiteral("show")) << call.toStdString();
    }
}
