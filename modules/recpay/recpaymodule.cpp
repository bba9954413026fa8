#include "caifukuandan.h"
#include "formclassregistry.h"
#include "mainform.h"
#include "pluninmodule.h"
#include "xiaoshoukuandan.h"

namespace {

// The module's interface: the main form's, and the module's bill forms entered in the host's
// registry once it is attached.
class TRecpayPlun final : public TvxPlunInterface {
public:
    void Attach(HostContext *context) override
    {
        m_inner.Attach(context);
        if (context && context->registry) {
            context->registry->RegisterFormClass<recpay::TfdXSKD>();
            context->registry->RegisterFormClass<recpay::TfdCFKD>();
        }
    }
    void GetSurfaces(PluginSurfaces *out) override { m_inner.GetSurfaces(out); }

private:
    TPlunClass<recpay::TfdMainForm> m_inner;
};

} // namespace

extern "C" Q_DECL_EXPORT TvxPlunInterface *GetInterface()
{
    return new TRecpayPlun();
}
