/*
 * Returns the report engine's version as a fixed string.
 */
#include "reportversion.h"

QString ReportEngineVersion() { return QStringLiteral("1.0"); }
