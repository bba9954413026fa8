#pragma once

#include "reportsavehandler.h"

#include <QString>

class Report;
class TVXDataSetSpool;

// The template store: the designer's save handler and the loading of print formats. A report
// tagged as a database print format is kept in PRINTS by name and owner with a save counter;
// any other report is written to its own file; "save as" never touches PRINTS.
class PrintStore : public ReportSaveHandler {
public:
    explicit PrintStore(TVXDataSetSpool &pool) : m_pool(pool) {}

    Result saveReport(Report &report, const QString &name, bool saveAs) override;

    // Loads the print format name of owner from PRINTS into report (tag, name and owner set);
    // a format without a row loads an empty report. Database errors are shown; false then.
    bool loadFormat(Report &report, const QString &name, const QString &owner);

private:
    TVXDataSetSpool &m_pool;
};
