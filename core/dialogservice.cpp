/*
 * Holds the process-wide dialog service. instance returns the installed service, or a console
 * fallback that logs each text with qWarning and declines every question, input and file choice
 * without showing anything.
 */
#include "dialogservice.h"

#include <QtGlobal>

namespace {

// Used until the host installs its widget service: writes to the log and answers "no".
class ConsoleDialogService final : public DialogService {
public:
    void showInfo(const QString &text) override { qWarning("info: %s", qPrintable(text)); }
    void showMessage(const QString &text) override { qWarning("message: %s", qPrintable(text)); }
    Answer askQuestion(const QString &text, const QString &, int mask) override
    {
        qWarning("question: %s", qPrintable(text));
        // The fallback never answers Yes: with bit 1 set it answers Cancel, otherwise No. Mask 3
        // gives Cancel, and mask 4 gives No.
        return (mask & 2) ? Cancel : No;
    }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openWithDesktop(const QString &) override { return false; }
};

ConsoleDialogService g_console;
// Null means no service is installed, and instance() then returns the console fallback.
DialogService *g_current = nullptr;

} // namespace

DialogService &DialogService::instance() { return g_current ? *g_current : g_console; }

void DialogService::setInstance(DialogService *service) { g_current = service; }
