#include "widgetdialogservice.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paxmor"));
    QMainWindow window;
    WidgetDialogService dialogs(&window);
    DialogService::setInstance(&dialogs);
    window.setWindowTitle(QStringLiteral("Paxmor4.0标准版"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
