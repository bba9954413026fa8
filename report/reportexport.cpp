/*
 * Writes a prepared report to PDF, to one image file per page, or to whatever export the chosen
 * file's suffix selects. Both PDF and image output draw through ReportPainter, which places items
 * given in millimetres using a pixels-per-millimetre scale. toImages derives that scale from the
 * requested dpi. saveBySuffix sends any suffix it does not recognise to the prepared report's own
 * file format.
 */
#include "reportexport.h"

#include "preparedreport.h"
#include "reportpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace ReportExport {

bool toPdf(const PreparedReport &report, const QString &path, QString *error)
{
    if (report.isEmpty()) {
        if (error)
            *error = QStringLiteral("报表没有页面");
        return false;
    }
    QPdfWriter writer(path);
    // Items are placed at 300 dpi, so printPages scales them by 300 / 25.4, about 11.8 device
    // units per millimetre.
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Paxmor"));
    if (!ReportPainter::printPages(writer, report)) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    return true;
}

bool toImages(const PreparedReport &report, const QString &path, int dpi, QStringList *written, QString *error)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    // A path without a suffix is saved as PNG under its bare name. The extra pages still get
    // ".png" appended, because suffix defaults to "png".
    const char *format = info.suffix().isEmpty() ? "PNG" : nullptr;  // nullptr: by the suffix
    // JPEG keeps quality 90. For PNG the quality only picks the compression level, where 90 would
    // mean level 0 (a page of several megabytes); -1 keeps the library's default compression.
    const bool jpeg = suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
                      || suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
    const int quality = jpeg ? 90 : -1;
    // Pixels per millimetre. At the default of 150 dpi this is 5.906, so a 210 mm wide page
    // becomes qRound(1240.2) = 1240 pixels.
    const double scale = dpi / 25.4;
    for (int i = 0; i < report.pageCount(); ++i) {
        const PreparedPage &page = report.pages[i];
        // qMax keeps a degenerate page size from producing a null image that could not be saved.
        QImage image(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)), QImage::Format_RGB32);
        // Records the resolution in the file's metadata: 150 dpi / 0.0254 m is about 5906 dots per
        // metre.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before save() reads the image.
            QPainter painter(&image);
            ReportPainter::drawPage(painter, page, scale);
        }
        // For "out.png", page 2 is written as "out_2.png" in the same folder, and page 1 as
        // "out.png" itself.
        const QString target = i == 0 ? path
                                      : info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(suffix));
        // Any failing page stops the export. Files already written stay on disk and remain listed
        // in written.
        if (!image.save(target, format, quality)) {
            if (error)
                *error = QStringLiteral("无法写入图片 %1").arg(target);
            return false;
        }
        if (written)
            *written << target;
    }
    return true;
}

QString fileFilter()
{
    return QStringLiteral("报表文件 (*.frp);;PDF 文件 (*.pdf);;Excel 文件 (*.xlsx);;HTML 文件 (*.html *.htm);;"
                          "PNG 图片 (*.png);;JPEG 图片 (*.jpg *.jpeg)");
}

bool saveBySuffix(const PreparedReport &report, const QString &path, QString *error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return toPdf(report, path, error);
    if (suffix == QLatin1String("xlsx"))
        return toXlsx(report, path, error);
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return toHtml(report, path, error);
    if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return toImages(report, path, 150, nullptr, error);
    // ".frp" and every unrecognised suffix save the prepared report in its own format.
    return report.saveToFile(path, error);
}

} // namespace ReportExport
