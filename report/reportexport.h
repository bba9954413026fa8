#pragma once

#include <QString>
#include <QStringList>

class PreparedReport;

// Export filters of prepared reports. Each returns false and fills error when the file could not
// be written.
namespace ReportExport {

bool toPdf(const PreparedReport &report, const QString &path, QString *error = nullptr);
// One image per page (PNG or JPEG by the suffix of path): the first page at path, page n at
// "<base>_<n>.<suffix>". written receives the files made.
bool toImages(const PreparedReport &report, const QString &path, int dpi = 150, QStringList *written = nullptr,
              QString *error = nullptr);
bool toHtml(const PreparedReport &report, const QString &path, QString *error = nullptr);
bool toXlsx(const PreparedReport &report, const QString &path, QString *error = nullptr);

// The filter list of the save dialog and the export that matches a chosen file's suffix
// (.frp saves the prepared report itself).
QString fileFilter();
bool saveBySuffix(const PreparedReport &report, const QString &path, QString *error = nullptr);

} // namespace ReportExport
