/*
 * Installing sets both DialogService's instance and a file-level pointer; each fake remembers that
 * pointer, so nested fakes restore in reverse order.
 */
#include "fakedialogservice.h"

namespace {
DialogService *g_installed = nullptr;
}

FakeDialogService::FakeDialogService() : m_previous(g_installed)
{
    DialogService::setInstance(this);
    g_installed = this;
}

FakeDialogService::~FakeDialogService()
{
    DialogService::setInstance(m_previous);
    g_installed = m_previous;
}

DialogService::Answer FakeDialogService::askQuestion(const QString &text, const QString &, int)
{
    questions << text;
    messages << text;
    // Questions are also logged as messages; an empty queue answers No.
    return answers.isEmpty() ? No : answers.dequeue();
}

bool FakeDialogService::inputText(const QString &, const QString &prompt, QString &value)
{
    questions << prompt;
    if (inputs.isEmpty())
        return false;
    value = inputs.dequeue();
    return true;
}
