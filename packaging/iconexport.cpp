// iconexport FOLDER: writes the program's and the report designer's icons for the install rules:
// FOLDER/<size>/<name>.png at the sizes desktops look for and, when built with Qt SVG,
// FOLDER/scalable/<name>.svg.
#include "programicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#ifdef PAXMOR_SVG_ICONS
#include <QSvgGenerator>
#endif

namespace {

// One exported icon: its file name, the badge drawn into the SVG, the function that draws the
// raster icon, and the SVG title.
struct Icon {
    const char *name;
    IconBadge badge;
    QIcon (*icon)();
    const char *title;
};

const Icon kIcons[] = {
    {"paxmor", IconBadge::Gear, ProgramIcon, "Paxmor 4.0"},
    {"paxmor-report-designer", IconBadge::Pencil, ReportDesignerIcon, "Paxmor 4.0 Report Designer"},
};

bool WriteSvg(const QString &path, const Icon &icon)
{
#ifdef PAXMOR_SVG_ICONS
    // The SVG is drawn on a 256 by 256 canvas with an equal view box, the same as the largest
    // raster size.
    const int size = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QString::fromUtf8(icon.title));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    PaintIcon(painter, size, icon.badge);
    return painter.end();
#else
    Q_UNUSED(path);
    Q_UNUSED(icon);
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Exit code 2 marks wrong usage, and 1 marks a file that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconexport FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const Icon &icon : kIcons) {
        const QString name = QString::fromUtf8(icon.name);
        const QIcon drawn = icon.icon();
        // Each size gets its own folder, e.g. FOLDER/48/paxmor.png; the first folder or save that
        // fails stops the run with 1.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString folder = out.filePath(QString::number(size));
            if (!QDir().mkpath(folder) || !drawn.pixmap(size, size).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
                std::fprintf(stderr, "iconexport: cannot write %s\n", qUtf8Printable(folder));
                return 1;
            }
        }
        const QString scalable = out.filePath(QStringLiteral("scalable"));
        // The scalable folder is made even without SVG support.
        if (!QDir().mkpath(scalable) || !WriteSvg(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"), icon)) {
            std::fprintf(stderr, "iconexport: cannot write %s\n", qUtf8Printable(scalable));
            return 1;
        }
    }
    return 0;
}
