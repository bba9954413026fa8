#pragma once

#include "preparedreport.h"
#include "reportpainter.h"
#include "textmeasure.h"

#include <QImage>
#include <gtest/gtest.h>

// Every text of a prepared report as a 600 dpi printer sets it: a line whole (never "###", never
// a smaller type than its own) and a wrapping text within the height of its box.
inline void ExpectPrintedWhole(const PreparedReport &report)
{
    constexpr double PixelsPerMm = 600 / 25.4;
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(int(PixelsPerMm * 1000));
    device.setDotsPerMeterY(int(PixelsPerMm * 1000));
    for (int p = 0; p < report.pageCount(); ++p)
        for (const PreparedItem &item : report.pages[p].items) {
            if (item.kind != PreparedItem::Text || item.text.isEmpty())
                continue;
            if (item.style.wordWrap) {
                EXPECT_LE(TextMeasure::textHeight(item.text, item.style, item.rect.width()), item.rect.height() + 1e-6)
                    << item.text.toStdString() << " cut off on page " << p + 1;
                continue;
            }
            const TextMeasure::FittedLine line = ReportPainter::fittedLine(item, PixelsPerMm, &device);
            EXPECT_EQ(line.text, item.text) << "page " << p + 1;
            EXPECT_GE(line.font.pixelSize(), item.style.font(PixelsPerMm).pixelSize() * 0.97)
                << item.text.toStdString() << " set smaller on page " << p + 1;
        }
}
