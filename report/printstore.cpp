/*
 * Saves and loads report templates: database print formats go through a query on PRINTS keyed by
 * name and owner, other reports through their own file. Database errors are shown as an info
 * dialog and become a failure result.
 */
#include "printstore.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "report.h"

ReportSaveHandler::Result PrintStore::saveReport(Report &report, const QString &name, bool saveAs)
{
    // Save as is always handed back to the designer's own file write.
    if (saveAs)
        return LeftToDesigner;
    if (report.tag != Report::DatabaseFormatTag) {
        if (report.fileName.isEmpty())
            return LeftToDesigner;
        return report.saveToFile(report.fileName) ? Saved : Failed;
    }
    try {
        PooledQuery query(m_pool);
        query->openTable(QStringLiteral("PRINTS"), QStringLiteral("name=? AND owner=?"), {name, report.ownerName});
        query->edit();
        // Each save raises the stored counter by one, from 4 to 5 say; the report's name changes
        // only after the post succeeds.
        const qlonglong number = query->value(QStringLiteral("number")).toLongLong();
        query->setValue(QStringLiteral("name"), name);
        query->setValue(QStringLiteral("owner"), report.ownerName);
        query->setValue(QStringLiteral("Data"), report.saveToData());
        query->setValue(QStringLiteral("number"), number + 1);
        query->post();
    } catch (const DbError &e) {
        DialogService::instance().showInfo(QStringLiteral("保存数据失败,代码:") + e.message());
        return Failed;
    }
    report.name = name;
    return Saved;
}

bool PrintStore::loadFormat(Report &report, const QString &name, const QString &owner)
{
    // The identity is set before the query, so even a failed load leaves the report tagged as this
    // format under this name and owner.
    report.tag = Report::DatabaseFormatTag;
    report.name = name;
    report.ownerName = owner;
    report.fileName = name;
    try {
        PooledQuery query(m_pool, QStringLiteral("SELECT Data FROM PRINTS WHERE name=? AND owner=?"), {name, owner});
        // No row means a new format: the report starts empty and the load counts as successful.
        if (query->isEmpty()) {
            report.clear();
            return true;
        }
        return report.loadFromData(query->value(QStringLiteral("Data")).toByteArray());
    } catch (const DbError &e) {
        report.clear();
        DialogService::instance().showInfo(QStringLiteral("读数据失败.提示:") + e.message());
        return false;
    }
}
