// iconexport FOLDER: writes the program's icon as FOLDER/<size>/paxmor.png at the sizes desktops
// look for, for the install rules.
#include "programicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconexport FOLDER\n");
        return 2;
    }
    const QIcon icon = ProgramIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::number(size));
        if (!QDir().mkpath(folder) || !icon.pixmap(size, size).save(folder + QStringLiteral("/paxmor.png"))) {
            std::fprintf(stderr, "iconexport: cannot write %s\n", qUtf8Printable(folder));
            return 1;
        }
    }
    return 0;
}
