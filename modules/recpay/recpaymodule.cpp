/*
 * Exports the entry point through which the host obtains a plugin built around TfdMainForm.
 */
#include "recpaymainform.h"
#include "pluninmodule.h"

extern "C" Q_DECL_EXPORT TvxPlunInterface *GetInterface()
{
    return new TPlunClass<recpay::TfdMainForm>();
}
