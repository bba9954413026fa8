/*
 * Writes a prepared report as one standalone HTML file. Each prepared page becomes a relatively
 * positioned div of its size in millimetres, and each item becomes an absolutely positioned
 * element inside it, built by itemHtml from the item's rect and style. Pictures are embedded
 * inline as base64 PNG data. The small helpers turn alignment, frame and size values into CSS
 * fragments, and toHtml joins everything and writes it in one step.
 */
#include "reportexport.h"

#include "preparedreport.h"
#include "templateformat.h"

#include <QSaveFile>
#include <cmath>

namespace ReportExport {

namespace {

// Every length in the output passes through here, with two decimals and the unit, so 12.5 becomes
// "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString textAlign(Qt::Alignment a)
{
    // Right is tested before centre, so an alignment carrying both flags renders as right-aligned;
    // anything else falls back to left.
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// The text box is a flex column, so justify-content sets the vertical placement; an alignment with
// neither the top nor the bottom flag gives centre.
QString justify(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("flex-start");
    if (a & Qt::AlignBottom)
        return QStringLiteral("flex-end");
    return QStringLiteral("center");
}

QString borders(const ReportStyle &s)
{
    QString out;
    // All framed sides share one width and the text colour; a style with no frame flags yields an
    // empty string and no border.
    const QString line = mm(s.frameWidth) + QStringLiteral(" solid ") + s.color.name();
    if (s.frame & ReportStyle::FrameLeft)
        out += QStringLiteral("border-left:") + line + QLatin1Char(';');
    if (s.frame & ReportStyle::FrameTop)
        out += QStringLiteral("border-top:") + line + QLatin1Char(';');
    if (s.frame & ReportStyle::FrameRight)
        out += QStringLiteral("border-right:") + line + QLatin1Char(';');
    if (s.frame & ReportStyle::FrameBottom)
        out += QStringLiteral("border-bottom:") + line + QLatin1Char(';');
    return out;
}

QString itemHtml(const PreparedItem &item)
{
    const QRectF &r = item.rect;
    // Every element is placed from the page's top-left corner by the item rect, with all four
    // values in millimetres.
    QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
    const ReportStyle &s = item.style;
    switch (item.kind) {
    case PreparedItem::Text: {
        QString style = box + borders(s);
        style += QStringLiteral("display:flex;flex-direction:column;justify-content:%1;text-align:%2;").arg(justify(s.alignment), textAlign(s.alignment));
        style += QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;color:%3;").arg(s.fontFamily.toHtmlEscaped()).arg(s.fontSize).arg(s.color.name());
        if (s.bold)
            style += QStringLiteral("font-weight:bold;");
        if (s.italic)
            style += QStringLiteral("font-style:italic;");
        if (s.underline)
            style += QStringLiteral("text-decoration:underline;");
        if (s.fill.isValid())
            style += QStringLiteral("background:") + s.fill.name() + QLatin1Char(';');
        if (!s.wordWrap)
            style += QStringLiteral("white-space:nowrap;");
        // Escaping must come before the newline replacement, otherwise the inserted br tags would
        // be escaped too. The multi-argument arg() below fills both values in one pass, so a "%1"
        // inside the text is not substituted again.
        QString text = item.text.toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        return QStringLiteral("<div class=\"o\" style=\"%1\"><span>%2</span></div>\n").arg(style, text);
    }
    case PreparedItem::Line: {
        // A line is drawn as a zero-height div whose top border is rotated about its start point;
        // a rect 30 wide and 40 high gives a div 50mm long turned by about 53.13 degrees.
        const double length = std::hypot(r.width(), r.height());
        const double angle = std::atan2(r.height(), r.width()) * 180.0 / M_PI;
        return QStringLiteral("<div class=\"o\" style=\"left:%1;top:%2;width:%3;border-top:%4 solid %5;transform-origin:0 0;transform:rotate(%6deg);\"></div>\n")
            .arg(mm(r.x()), mm(r.y()), mm(length), mm(s.frameWidth), s.color.name())
            .arg(angle);
    }
    case PreparedItem::Rectangle:
        return QStringLiteral("<div class=\"o\" style=\"%1border:%2 solid %3;%4\"></div>\n")
            .arg(box, mm(s.frameWidth), s.color.name(), s.fill.isValid() ? QStringLiteral("background:") + s.fill.name() + QLatin1Char(';') : QString());
    case PreparedItem::Image:
        // A null picture produces no element at all.
        if (item.image.isNull())
            return {};
        return QStringLiteral("<img class=\"o\" style=\"%1object-fit:%2;\" src=\"data:image/png;base64,%3\">\n")
            .arg(box, item.keepAspect ? QStringLiteral("contain") : QStringLiteral("fill"), TemplateFormat::imageToText(item.image));
    }
    return {};
}

} // namespace

bool toHtml(const PreparedReport &report, const QString &path, QString *error)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>报表</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:8px}\n"
        ".page{position:relative;background:#fff;margin:8px auto;overflow:hidden}\n"
        ".o{position:absolute;box-sizing:border-box;padding:0.6mm;overflow:hidden}\n"
        "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n"
        "</style></head><body>\n");
    for (const PreparedPage &page : report.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.size.width()), mm(page.size.height()));
        for (const PreparedItem &item : page.items)
            html += itemHtml(item);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    // QSaveFile replaces the target only when commit succeeds, so a failed write leaves any
    // earlier file in place; the error text is stored only when the caller passed a pointer.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ReportExport
