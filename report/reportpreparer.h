#pragma once

#include "expressionexpander.h"
#include "preparedreport.h"
#include "reporttemplate.h"

#include <QHash>
#include <QVector>

class ReportEnvironment;
class UserDataset;

// Turns a template and the caller's row sources into pages of positioned items: title, page
// header, data bands with their headers, groups and footers, a column band repeated across
// the page inside the bands it crosses, summary and page footer; bands that do not fit move to
// the next page, and stretching memos make their band taller.
//
// The columns of a column band are as wide as the row source says, widened so that every
// single-line [header] and [cell] they print fits. When they are wider than the page, a page
// that may turn landscape does; then the columns and their type shrink together down to
// MinimumColumnScale; beyond that the columns are split over several pages across (each page
// printing all lines for its columns, the naming columns repeated at its left).
class ReportPreparer {
public:
    ReportPreparer(const ReportTemplate &design, const QVector<UserDataset *> &datasets, ReportEnvironment *environment);
    ~ReportPreparer();

    PreparedReport prepare();

    // The smallest share of their size the columns of a column band and their type shrink to.
    static constexpr double MinimumColumnScale = 0.75;

private:
    struct Segment;
    struct PendingHeader;
    struct RenderedBand {
        double height = 0;
        QVector<PreparedItem> items;
    };

    QVector<Segment> segments() const;
    UserDataset *dataset(const QString &name) const;
    bool isCrossObject(const ReportObject &object) const;
    bool isCrossedBand(const ReportBand &band) const;
    UserDataset *columnSource() const;
    void planColumns();
    void measureBand(const ReportBand &band, QVector<double> &needed, QVector<QString> &titles,
                     const ReportObject *&headerView);
    QVector<QVector<int>> splitColumns(double scale, int keys) const;
    RenderedBand render(const ReportBand &band);
    void placeHeaders(RenderedBand &out, const QVector<PendingHeader> &headers, QVector<int> &stretched);
    void place(RenderedBand &out, ReportObject object, double dx, QVector<int> &stretched);
    void emitItem(RenderedBand &out, const ReportObject &object, double dx, const QString &text, QVector<int> &stretched);
    void fitToPage(ReportObject &object) const;
    void printBand(const ReportBand &band);
    void emitBand(const RenderedBand &rendered);
    void newPage();
    void finishPage();
    void runSegment(const Segment &segment);

    const ReportTemplate &m_design;
    ReportPageSetup m_page;            // the template's page, turned landscape when the columns need it
    double m_widthGrowth = 0;          // printable width the page gained by turning landscape
    QVector<double> m_columnWidths;    // each column's width at full size, millimetres
    QVector<int> m_unitStart;          // per column: the first column of its two-level title group
    double m_columnScale = 1.0;
    QVector<QVector<int>> m_slices;    // the columns of each page across
    const QVector<int> *m_slice = nullptr;
    QVector<UserDataset *> m_datasets;
    ReportEnvironment *m_environment;
    ExpressionExpander m_expander;
    PreparedReport m_result;
    const ReportBand *m_columnBand = nullptr;
    const ReportBand *m_pageHeader = nullptr;
    const ReportBand *m_pageFooter = nullptr;
    QVector<const ReportBand *> m_repeatedHeaders;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bottom = 0;
};
