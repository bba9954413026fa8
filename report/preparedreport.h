#pragma once

#include "reportstyle.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// One positioned primitive of a prepared page; positions in millimetres from the page's corner.
struct PreparedItem {
    enum Kind { Text, Line, Rectangle, Image };

    Kind kind = Text;
    QRectF rect;  // a line runs from the top-left to the bottom-right corner
    QString text;
    ReportStyle style;
    QImage image;
    bool keepAspect = true;

    bool operator==(const PreparedItem &other) const;
};

struct PreparedPage {
    QSizeF size{210.0, 297.0};
    QVector<PreparedItem> items;

    bool operator==(const PreparedPage &other) const = default;
    // Texts of the page in reading order (top to bottom, then left to right).
    QStringList texts() const;
};

// The result of preparing a report: pages of positioned text, lines, rectangles and pictures.
// It is what the preview shows, what is printed and exported, and what "保存报表" saves.
class PreparedReport {
public:
    static constexpr int FormatVersion = 1;

    QVector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    void clear() { pages.clear(); }

    QByteArray save() const;
    // Throws ReportFormatError for a damaged or foreign file.
    static PreparedReport load(const QByteArray &data);
    bool saveToFile(const QString &path, QString *error = nullptr) const;
    static PreparedReport loadFromFile(const QString &path);

    bool operator==(const PreparedReport &other) const = default;
};
