/*
 * Returns the controls library's version as a fixed text.
 */
#include "cdbpublic.h"

QString CdbkitVersion() { return QStringLiteral("4.0"); }
