/*
 * Exports a C-linkage function that returns the module's name, "outsrc".
 */
#include <QtGlobal>

extern "C" Q_DECL_EXPORT const char *PaxmorModuleName() { return "outsrc"; }
