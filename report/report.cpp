/*
 * Loads, saves and prepares a Report, turning format, file and preparation failures into a dialog
 * message and a false result.
 */
#include "report.h"

#include "dialogservice.h"
#include "reportformaterror.h"
#include "reportpreparer.h"
#include "templateformat.h"
#include "userdataset.h"

#include <QFile>
#include <QSaveFile>

void Report::addDataset(UserDataset *dataset)
{
    // Null pointers and datasets already added are ignored, so registering one source twice does
    // not list it twice.
    if (dataset && !m_datasets.contains(dataset))
        m_datasets << dataset;
}

bool Report::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        DialogService::instance().showInfo(QStringLiteral("打开报表格式文件失败:%1\n%2").arg(path, file.errorString()));
        return false;
    }
    return loadFromData(file.readAll());
}

bool Report::loadFromData(const QByteArray &data)
{
    try {
        m_design = TemplateFormat::read(data);
        // Pages prepared from the previous template are dropped, so prepared() cannot show them
        // against the new one.
        m_prepared.clear();
        return true;
    } catch (const ReportFormatError &e) {
        // Only ReportFormatError is caught here; the report is emptied rather than left
        // half-loaded.
        clear();
        DialogService::instance().showInfo(QStringLiteral("报表格式无法读取,已打开空白报表.\n%1").arg(e.message()));
        return false;
    }
}

QByteArray Report::saveToData() const { return TemplateFormat::write(m_design); }

bool Report::saveToFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(saveToData()) < 0 || !file.commit()) {
        DialogService::instance().showInfo(QStringLiteral("保存报表格式失败:%1\n%2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool Report::prepare()
{
    try {
        ReportPreparer preparer(m_design, m_datasets, m_environment);
        m_prepared = preparer.prepare();
        return true;
    } catch (const std::exception &e) {
        // Any std::exception from the preparer or its callbacks empties the pages, so a failed
        // prepare leaves nothing stale to preview or print.
        m_prepared.clear();
        DialogService::instance().showInfo(QStringLiteral("报表准备失败:%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}
