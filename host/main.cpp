/*
 * Starts the program. Help and version are answered before any display is needed. The application,
 * Chinese locale, translations, dialog service, single-instance lock, home folder and warning log
 * are then set up in that order. The splash screen and main window are built, the --open classes
 * are passed on, and startup runs from the event loop once the window is shown; a failed startup
 * closes the window and so ends the run.
 */
#include "appidentity.h"
#include "commandline.h"
#include "dialogservice.h"
#include "guardedapplication.h"
#include "homefolder.h"
#include "modu1.h"
#include "openbyclassname.h"
#include "qttranslations.h"
#include "shippedfiles.h"
#include "show.h"
#include "singleinstance.h"
#include "warninglog.h"
#include "widgetdialogservice.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <exception>

namespace {

const char kUsage[] = R"(Usage: %1 [--open CLASS]...
Paxmor 4.0: business suite for small manufacturing companies (receivables and
payables, outsourced processing, master data and reports). Operators sign in to
an account set and work in one window; the user interface is in simplified
Chinese. The program needs a display (X11 or Wayland).

Options:
  --open CLASS   once the operator has signed in, open the function whose form
                 has that class name, with the operator's rights; repeatable
  -h, --help     show this help and exit
  --version      show the version and exit

Environment:
  PAXMOR_HOME    the home folder: the list of account sets (database.ini),
                 login.ini, the database files (data/) and the templates (cfg/,
                 dot/). When unset: the program folder, if the user may write
                 there and it is not an installed package's; else the user's
                 data folder, ~/.local/share/paxmor ($XDG_DATA_HOME/paxmor).

On the first start (no account set in the home folder) the program offers to
create the demo company or an empty company. paxmor-acctset(1) creates account
sets from the command line.
)";

const char kUsageChinese[] = R"(用法: %1 [--open 类名]...
Paxmor 4.0 标准版: 中小工厂的业务管理 (应收应付、委外加工、基础资料与报表)。
操作员登陆所选帐套后在一个窗口中工作。程序须有图形界面 (X11 或 Wayland)。

选项:
  --open 类名    操作员登陆后打开该类名的功能窗口, 按该操作员的权限; 可重复
  -h, --help     显示本帮助并退出
  --version      显示版本并退出

环境变量:
  PAXMOR_HOME    主目录: 帐套列表 database.ini、login.ini、数据库文件 data/ 及模板 cfg/、dot/
                 所在的目录。未设时为程序目录 (可写且不属于已安装的软件包时), 否则为用户的
                 数据目录 ~/.local/share/paxmor ($XDG_DATA_HOME/paxmor)。

第一次启动 (主目录中没有帐套) 时程序提供建立演示帐套或空帐套。帐套也可以用
paxmor-acctset 建立。
)";

} // namespace

int main(int argc, char *argv[])
{
    // Before the application object: these two need no display.
    if (const int code = AnswerHelpOrVersion(argc, argv, kUsage, kUsageChinese); code >= 0)
        return code;
    GuardedApplication app(argc, argv);
    SetApplicationIdentity(QStringLiteral(PAXMOR_VERSION));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallQtTranslations(app);

    WidgetDialogService dialogs;
    dialogs.setMessageCaption(ProductTitle());
    // Installed before anything shows a message, so the instance check and home-folder errors
    // already use it.
    DialogService::setInstance(&dialogs);

    SingleInstance instance;
    // A second copy of the program shows a message and exits with -1.
    if (!instance.acquire()) {
        dialogs.showMessage(QStringLiteral("程序已经运行!"));
        return -1;
    }
    QString homeError;
    // The home folder must exist before the warning log and window, since both read or write
    // inside it.
    if (!PrepareHomeFolder(&homeError)) {
        dialogs.showMessage(homeError);
        return 1;
    }
    // Warnings also go to a file, so that they are there when the program was started from the menu.
    InstallWarningLog(HomePath(QStringLiteral("logs")));

    try {
        // The splash is a raw pointer, deleted here as soon as the main window is built.
        auto *splash = new TForm6;
        splash->show();
        splash->advance(10);
        TForm1 window;
        window.setFormsToOpen(FormsToOpenFromArguments(app.arguments()));
        // From here on, dialogs get the main window as their owner.
        dialogs.setOwner(&window);
        splash->setProgress(100);
        delete splash;
        window.showMaximized();
        // A zero-delay timer runs startup only after the event loop is running and the maximized
        // window is shown, so its dialogs appear over that window.
        QTimer::singleShot(0, &window, [&window] {
            if (!window.runStartup())
                window.close();
        });
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, ProductTitle(), QString::fromLocal8Bit(e.what()));
        return 0;
    }
}
