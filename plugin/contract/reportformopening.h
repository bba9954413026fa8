#pragma once

#include <QString>

// What the form openers need from a report form (a class descending from one named
// "TfbiaoBaseClass"): run its query as its confirm button does, take a condition and refresh,
// and tell how many rows its grid holds, the title row included.
class ReportFormOpening {
public:
    virtual ~ReportFormOpening() = default;
    virtual void runDefaultQuery() = 0;
    virtual void applyCondition(const QString &condition) = 0;
    virtual void refreshReport() = 0;
    virtual int reportGridRowCount() const = 0;
};
