#pragma once

#include <QString>

class Report;

// The designer's save event, installed by the host: it decides where a saved template goes.
class ReportSaveHandler {
public:
    enum Result {
        Saved,           // the handler stored the report
        LeftToDesigner,  // the designer saves it in its own way (its file)
        Failed,          // storing failed and was reported; nothing else is written
    };

    virtual ~ReportSaveHandler() = default;
    virtual Result saveReport(Report &report, const QString &name, bool saveAs) = 0;
};
