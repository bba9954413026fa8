#pragma once

#include <QString>
#include <QStringList>

// A report's statement is built from names that arrive from outside the program: the column
// titles and group columns of a grid layout file, the columns of a condition. Only names of the
// report's own columns (its table or view) are ever written into the statement.

// The report column as SQL: as it is when it is a plain name (letters, digits, '_', not starting
// with a digit), else in double quotes.
QString ReportColumnSql(const QString &column);

// The report's own column equal to name (without regard to case), as the report spells it;
// empty when there is none.
QString OwnReportColumn(const QString &name, const QStringList &own);

// The names that are report columns, in order and as the report spells them; every other name is
// dropped with a warning in the program's log that names it and where it came from.
QStringList KeepReportColumns(const QStringList &names, const QStringList &own, const QString &source);
