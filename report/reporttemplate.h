#pragma once

#include "reportstyle.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// One object placed on a band: a text memo with [expressions], a picture, a line or a rectangle.
// Positions are millimetres; x from the page's left margin, y from the top of the band.
struct ReportObject {
    enum Kind { Text, Picture, Line, Rectangle };

    Kind kind = Text;
    QString name;
    QRectF rect;   // a line runs from the top-left to the bottom-right corner
    QString text;  // memo text; for a picture, the name its "before print" handler looks up
    ReportStyle style;
    bool stretch = false;     // the object (and its band) grows to fit the text
    QImage picture;           // a picture object's image
    bool keepAspect = true;   // a picture keeps its proportions inside the rectangle

    bool operator==(const ReportObject &other) const;
};

// A horizontal strip of the page, printed once, per page or per record, or (a column band) a
// vertical strip repeated across the page once per record of its row source.
struct ReportBand {
    enum Kind {
        ReportTitle,
        PageHeader,
        Header,       // column headings of the data band that follows; repeated on every page
        GroupHeader,  // printed whenever the value of `condition` changes
        MasterData,
        DetailData,   // a second data band over a row source of its own
        GroupFooter,
        Footer,       // closes the data band before it
        ReportSummary,
        PageFooter,
        ColumnData,   // the vertical band: objects inside [left, left+width) of the bands it crosses
                      // (every band but title, page header, summary and page footer) repeat per column
    };

    Kind kind = MasterData;
    QString name;
    double height = 10.0;
    QString dataset;     // row source of a data or column band
    QString condition;   // group bands: an expression such as "[客户]"
    double left = 0.0;   // column band: horizontal extent from the left margin
    double width = 0.0;
    QVector<ReportObject> objects;

    bool isData() const { return kind == MasterData || kind == DetailData; }
    bool isColumn() const { return kind == ColumnData; }
    bool operator==(const ReportBand &other) const = default;

    static QString kindName(Kind kind);
    static bool kindFromName(const QString &name, Kind &kind);
    static QString kindCaption(Kind kind);  // the designer's caption of the band kind
};

// Paper of a report: size of the portrait sheet, orientation and margins, in millimetres.
struct ReportPageSetup {
    double paperWidth = 210.0;
    double paperHeight = 297.0;
    bool landscape = false;
    // A portrait page that turns landscape when the columns of the column band need the width.
    bool autoLandscape = false;
    double leftMargin = 10.0;
    double topMargin = 10.0;
    double rightMargin = 10.0;
    double bottomMargin = 10.0;

    QSizeF pageSize() const { return landscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight); }
    double printableWidth() const { return pageSize().width() - leftMargin - rightMargin; }
    bool operator==(const ReportPageSetup &other) const = default;
};

// The design of a report: its page and its bands in design order.
struct ReportTemplate {
    ReportPageSetup page;
    QVector<ReportBand> bands;

    bool isEmpty() const { return bands.isEmpty(); }
    const ReportBand *findBand(ReportBand::Kind kind) const;
    // The column band, when the template has one.
    const ReportBand *columnBand() const { return findBand(ReportBand::ColumnData); }
    bool operator==(const ReportTemplate &other) const = default;
};
