#pragma once

#include "pluginhost.h"
#include "pluninclass.h"
#include "pluninform.h"
#include "sessionparams.h"

// The interface object of a module whose main form is MainForm: Attach keeps the host's pointers
// and builds the main form; GetSurfaces applies the operator's rights and hands over the four
// surfaces.
//
// Each interface object the host asks for has a main form of its own, built at its Attach and
// kept for the rest of the run (the host re-parents the surfaces and never hands the object
// back). A main form kept by the library instead would outlive the host that took its surfaces,
// since a loaded module library may never really unload.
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

private:
    MainForm *mainForm()
    {
        if (!m_form)
            m_form = new MainForm();
        return m_form;
    }

    MainForm *m_form = nullptr;
};
