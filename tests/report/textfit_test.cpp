#include "textmeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A line too wide for its cell (a narrow column of a wide report) is drawn smaller; a number that
// cannot be made to fit shows "###" instead of its last digits; names are cut off.
TEST(TextFit, WideLinesShrinkAndNumbersNeverLoseDigits)
{
    QImage device(200, 200, QImage::Format_ARGB32);
    QFont font;
    font.setPixelSize(30);
    const auto natural = [&](const QString &text) { return QFontMetricsF(font, &device).horizontalAdvance(text); };
    const struct {
        const char *text;
        double share;  // the box as a share of the line's natural width
        const char *shown;
        bool smaller;
    } cases[] = {
        {"7400", 2.0, "7400", false},
        {"7400", 0.6, "7400", true},
        {"1,234,567.89", 0.2, "###", false},
        {"-20.5%", 0.2, "###", false},
        {"厦门金鹭橱柜五金有限公司", 0.2, "厦门金鹭橱柜五金有限公司", true},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const double box = natural(text) * c.share;
        const TextMeasure::FittedLine line = TextMeasure::fitLine(text, font, box, &device);
        EXPECT_EQ(line.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(line.font.pixelSize() < font.pixelSize(), c.smaller);
        if (line.text == text && c.share >= TextMeasure::SmallestShrink) {
            EXPECT_LE(QFontMetricsF(line.font, &device).horizontalAdvance(text), box);
        }
        EXPECT_GE(line.font.pixelSize(), qRound(font.pixelSize() * TextMeasure::SmallestShrink));
    }
}

} // namespace
