#pragma once

#include "pluginhost.h"
#include "pluninclass.h"
#include "pluninform.h"
#include "sessionparams.h"

#include <memory>

// The interface object of a module whose main form is MainForm: Attach keeps the host's pointers
// and builds the main form once; GetSurfaces applies the operator's rights and hands over the four
// surfaces.
template <class MainForm>
class TPlunClass final : public TvxPlunInterface {
public:
    void Attach(HostContext *context) override
    {
        PluginHost::attach(*context);
        mainForm();
    }

    void GetSurfaces(PluginSurfaces *out) override
    {
        mainForm()->fillSurfaces(PluginHost::params(), out);
    }

    // The module's one main form, built on first use and kept until the process ends.
    static MainForm *mainForm()
    {
        static MainForm *form = new MainForm();
        return form;
    }
};
