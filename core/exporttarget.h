#pragma once

#include <QString>
#include <QStringList>

// The file an export writes, as the operator chooses it through the save dialog.
// - The dialog itself gives a name without suffix the filter's suffix, so that its question about
//   replacing an existing file covers the name that is written. Where a dialog returns a name
//   without one of the filter's suffixes all the same, the first is added here, and an existing
//   file of that name is replaced only when the operator says so.
// - The database file of an open account set and every file below the home folder's data/ are
//   refused with a message: an export never writes over the books.
// "" when the operator cancelled or the target was refused.
QString ChooseExportFile(const QString &caption, const QString &filter, const QString &dir = {});

// The suffixes a dialog filter offers, in order ("Excel 文件(*.xlsx);;csv (*.csv)" gives xlsx, csv;
// the "label|*.ext|..." form too). "*" and "*.*" give none.
QStringList FilterSuffixes(const QString &filter);

// Why path may not be an export's target: the message shown, "" when it may be written.
QString ExportTargetRefusal(const QString &path);
