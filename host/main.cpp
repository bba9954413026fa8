#include "appidentity.h"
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

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    SetApplicationIdentity(QStringLiteral(PAXMOR_VERSION));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallQtTranslations(app);

    WidgetDialogService dialogs;
    dialogs.setMessageCaption(ProductTitle());
    DialogService::setInstance(&dialogs);

    SingleInstance instance;
    if (!instance.acquire()) {
        dialogs.showMessage(QStringLiteral("程序已经运行!"));
        return -1;
    }
    QString homeError;
    if (!PrepareHomeFolder(&homeError)) {
        dialogs.showMessage(homeError);
        return 1;
    }
    // Warnings also go to a file, so that they are there when the program was started from the menu.
    InstallWarningLog(HomePath(QStringLiteral("logs")));

    try {
        auto *splash = new TForm6;
        splash->show();
        splash->advance(10);
        TForm1 window;
        window.setFormsToOpen(FormsToOpenFromArguments(app.arguments()));
        dialogs.setOwner(&window);
        splash->setProgress(100);
        delete splash;
        window.showMaximized();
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
