#include "appidentity.h"
#include "fakedialogservice.h"
#include "hostconnection.h"
#include "hosthome.h"
#include "loginrules.h"
#include "password.h"
#include "modu1.h"
#include "programicon.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "qttranslations.h"
#include "widgetdialogservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the window system is given as the caption of a shown window.
QString ShownTitle(QWidget *w) { return w->windowHandle() ? w->windowHandle()->title() : QString(); }

struct BoxSeen {
    QString title;
    QString shownTitle;
    int width = 0;
    int titleAdvance = 0;
};

// Runs a real message box of the program and looks at it while it is on screen, then closes it
// with its first button.
BoxSeen WatchBox(const std::function<void()> &open)
{
    BoxSeen seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.shownTitle = ShownTitle(box);
        seen.width = box->width();
        seen.titleAdvance = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->buttons().value(0)->click();
    });
    open();
    return seen;
}

} // namespace

TEST(Titles, NoApplicationDisplayNameIsSetForQtToAppend)
{
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    SetApplicationIdentity(QStringLiteral("9.9"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Paxmor"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Vornix"));
    // Without a display name of its own, the display name follows the application name; once
    // one is set, Qt appends it to every window caption on Linux.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
}

TEST(Titles, LoginDialogReadsExactlyLogin)
{
    TestDatabase db;
    HostHome home;
    home.writeLink(QStringLiteral("main.udl"), db);
    home.writeDatabaseIni({{QStringLiteral("演示帐套"), QStringLiteral("main.udl")}});
    FakeDialogService dialogs;
    TVXDataSetSpool pool;
    HostConnection connection{pool};
    SessionParams params;
    LoginRules rules{pool, params};
    TPasWord dialog(rules, connection, params, home.settings(), {});
    dialog.initialize();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登陆"));
    EXPECT_EQ(ShownTitle(&dialog), QStringLiteral("登陆"));
}

TEST(Titles, MessageBoxesShowTheirWholeCaption)
{
    WidgetDialogService service;
    service.setMessageCaption(ProductTitle());
    const BoxSeen info = WatchBox([&] { service.showInfo(QStringLiteral("好")); });
    EXPECT_EQ(info.title, QStringLiteral("提示框"));
    EXPECT_EQ(info.shownTitle, QStringLiteral("提示框"));
    // Room for the caption beside the title bar's icon and its three buttons.
    EXPECT_GE(info.width, info.titleAdvance + 120);

    const BoxSeen plain = WatchBox([&] { service.showMessage(QStringLiteral("程序已经运行!")); });
    EXPECT_EQ(plain.shownTitle, QStringLiteral("Paxmor4.0标准版"));
    EXPECT_GE(plain.width, plain.titleAdvance + 120);

    const BoxSeen question = WatchBox([&] { service.askQuestion(QStringLiteral("真的要退出吗?"), QStringLiteral("提示"), 4); });
    EXPECT_EQ(question.shownTitle, QStringLiteral("提示"));
}

TEST(ProgramIcon, IsDrawnAtTheUsualSizesAndIsNotBlank)
{
    for (const QIcon &icon : {ProgramIcon(), ReportDesignerIcon()}) {
        for (int size : {16, 32, 48, 256}) {
            const QImage image = icon.pixmap(size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size));
            // A white ledger sheet on a blue tile.
            const QColor sheet = image.pixelColor(int(size * 0.44), int(size * 0.19));
            EXPECT_GT(qMin(sheet.red(), qMin(sheet.green(), sheet.blue())), 200) << size;
            const QColor tile = image.pixelColor(int(size * 0.1) + 1, size / 2);
            EXPECT_GT(tile.blue(), tile.red() + 40) << size;
        }
    }
}

// The report designer's window has an icon of its own (a pencil where the program has a gear
// with a hole), in the program and in the designer command alike.
TEST(ProgramIcon, TheReportDesignerWindowHasAnIconOfItsOwn)
{
    const QPoint badge(int(48 * 0.68), int(48 * 0.68));
    const QColor gear = ProgramIcon().pixmap(48).toImage().pixelColor(badge);
    const QColor pencil = ReportDesignerIcon().pixmap(48).toImage().pixelColor(badge);
    EXPECT_GT(pencil.red(), pencil.blue() + 100);  // orange
    EXPECT_LT(gear.red(), gear.blue() + 100);

    HostHome home;
    TForm1 window;
    Report report;
    ReportDesigner designer(report, ReportDesignerService::instance());
    EXPECT_EQ(designer.windowIcon().pixmap(48).toImage(), ReportDesignerIcon().pixmap(48).toImage());
    EXPECT_NE(window.windowIcon().pixmap(48).toImage(), designer.windowIcon().pixmap(48).toImage());
}

// Qt's own dialogs speak Chinese once the program has installed Qt's translations.
TEST(QtTranslations, StandardDialogTextsAreChinese)
{
    QTranslator *translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    EXPECT_NE(cancel, QStringLiteral("Cancel"));
}
