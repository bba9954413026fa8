#pragma once

#include <QString>
#include <QVariantList>

#include "readonlyscope.h"

class SessionParams;
class TCDGrid;
class TVXDataSetSpool;

// Report statements carry conditions that an operator may have typed, so they are checked and run
// apart from every other statement: one statement only, no command that writes, and on the
// database side inside a read-only scope.

// Whether the text may run as a report statement: outside quoted texts and quoted names it holds
// no statement separator, no comment marker and no keyword that writes or changes the schema.
// Backslashes are read both as plain characters and as escapes, so that a text cannot hide a
// separator from one reading. reason receives the offending part.
bool IsSafeReportStatement(const QString &sql, QString *reason = nullptr);

// The text shown when a report statement is refused.
QString RefusedStatementMessage(const QString &reason);

// Runs a report statement into the grid read-only (OpenIntoReportGrid) with the company's statement
// timeout (ReadOnlyScope); a statement that is not safe is refused with RefusedStatementMessage
// and leaves the grid as it was.
bool OpenReportIntoGrid(TVXDataSetSpool &pool, const QString &sql, TCDGrid &grid, bool keepColumns,
                        const SessionParams *params, const QVariantList &values = {});
