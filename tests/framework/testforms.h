#pragma once

#include "reportformopening.h"

#include <QWidget>

// A plain form.
class TfPlainForm : public QWidget {
    Q_OBJECT
public:
    explicit TfPlainForm(QWidget *parent = nullptr) : QWidget(parent) {}
};

// Stands in for the report form base: the openers recognise it by its class name (without the
// namespace, which keeps it apart from the real base of the framework library).
namespace standin {

class TfbiaoBaseClass : public QWidget, public ReportFormOpening {
    Q_OBJECT
public:
    explicit TfbiaoBaseClass(QWidget *parent = nullptr) : QWidget(parent) {}

    void runDefaultQuery() override { ++defaultQueries; rows = 1 + dataRows; }
    void applyCondition(const QString &text) override { condition = text; }
    void refreshReport() override { ++refreshes; rows = 1 + dataRows; }
    int reportGridRowCount() const override { return rows; }

    static inline int dataRows = 0;  // what the next query finds
    int defaultQueries = 0;
    int refreshes = 0;
    int rows = 1;
    QString condition;
};

// A report derived from the base, as the modules' reports are.
class TfbSampleReport : public TfbiaoBaseClass {
    Q_OBJECT
public:
    explicit TfbSampleReport(QWidget *parent = nullptr) : TfbiaoBaseClass(parent) {}
};

} // namespace standin
