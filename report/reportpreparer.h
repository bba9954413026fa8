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
class ReportPreparer {
public:
    ReportPreparer(const ReportTemplate &design, const QVector<UserDataset *> &datasets, ReportEnvironment *environment);
    ~ReportPreparer();

    PreparedReport prepare();

private:
    struct Segment;
    struct RenderedBand {
        double height = 0;
        QVector<PreparedItem> items;
    };

    QVector<Segment> segments() const;
    UserDataset *dataset(const QString &name) const;
    bool isCrossObject(const ReportObject &object) const;
    RenderedBand render(const ReportBand &band);
    void place(RenderedBand &out, ReportObject object, double dx, QVector<int> &stretched);
    void printBand(const ReportBand &band);
    void emitBand(const RenderedBand &rendered);
    void newPage();
    void finishPage();
    void runSegment(const Segment &segment);

    const ReportTemplate &m_design;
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
