#pragma once

#include "preparedreport.h"
#include "reporttemplate.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class ReportEnvironment;
class UserDataset;

// A report object as forms own it: a template, the row sources and callbacks the form gives it,
// its identity for the template store (tag, name, owner name, file name) and the last prepared
// result. Loading never throws: a damaged or foreign template is reported through the dialog
// service and leaves an empty report.
class Report {
public:
    // Tag of a report whose template is a print format stored in PRINTS.
    static constexpr int DatabaseFormatTag = 89;

    ReportTemplate &design() { return m_design; }
    const ReportTemplate &design() const { return m_design; }
    void setDesign(const ReportTemplate &design) { m_design = design; }

    int tag = 0;
    QString name;       // the format's name
    QString ownerName;  // component name of the owning form
    QString fileName;   // the template file of a file-based report

    void setEnvironment(ReportEnvironment *environment) { m_environment = environment; }
    ReportEnvironment *environment() const { return m_environment; }
    void addDataset(UserDataset *dataset);
    void clearDatasets() { m_datasets.clear(); }
    const QVector<UserDataset *> &datasets() const { return m_datasets; }

    bool loadFromFile(const QString &path);
    bool loadFromData(const QByteArray &data);
    QByteArray saveToData() const;
    bool saveToFile(const QString &path) const;
    void clear() { m_design = ReportTemplate(); m_prepared.clear(); }

    // Builds the pages; a failure of a callback (a database error, say) is shown and gives false.
    bool prepare();
    const PreparedReport &prepared() const { return m_prepared; }
    void setPrepared(const PreparedReport &prepared) { m_prepared = prepared; }

private:
    ReportTemplate m_design;
    QVector<UserDataset *> m_datasets;
    ReportEnvironment *m_environment = nullptr;
    PreparedReport m_prepared;
};
