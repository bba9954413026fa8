#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Look of a text or shape: font, colours, alignment, wrapping and frame. Shared by the objects of
// a template and the items of a prepared report, and written to both formats as attributes.
struct ReportStyle {
    enum FrameLine { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

    QString fontFamily = defaultFontFamily();
    double fontSize = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill;  // invalid = transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = true;
    int frame = 0;            // FrameLine bits
    double frameWidth = 0.2;  // millimetres

    // A font for a device with the given pixels per millimetre.
    QFont font(double pixelsPerMm) const;

    void write(QXmlStreamWriter &xml) const;
    void read(const QXmlStreamAttributes &attributes);

    bool operator==(const ReportStyle &other) const = default;

    static QString defaultFontFamily();
};

// Attribute helpers shared by the readers of both file formats.
double AttributeNumber(const QXmlStreamAttributes &attributes, const QString &name, double fallback = 0.0);
bool AttributeFlag(const QXmlStreamAttributes &attributes, const QString &name, bool fallback = false);
QString NumberText(double value);
