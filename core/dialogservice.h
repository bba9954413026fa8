#pragma once

#include <QString>

// Every interaction with the operator goes through this one service, so that tests can replace
// it with a fake that records messages and answers questions from a script.
class DialogService {
public:
    enum Answer { Yes = 6, No = 7, Cancel = 2 };

    virtual ~DialogService() = default;

    // The information box captioned "提示框".
    virtual void showInfo(const QString &text) = 0;
    // A plain message box without caption text of its own.
    virtual void showMessage(const QString &text) = 0;
    // Up to three buttons chosen by mask: Yes when bit 1 or 2, No when any of bits 0..2, Cancel when bit 1.
    virtual Answer askQuestion(const QString &text, const QString &caption, int mask) = 0;
    // Returns false when cancelled; value holds the default on entry and the answer on return.
    virtual bool inputText(const QString &caption, const QString &prompt, QString &value) = 0;
    virtual QString openFileName(const QString &caption, const QString &filter, const QString &dir = {}) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &dir = {}) = 0;
    virtual QString folderName(const QString &caption, const QString &dir = {}) = 0;
    // Opens a file or URL with the desktop's program for it.
    virtual bool openWithDesktop(const QString &path) = 0;

    static DialogService &instance();
    // Installs a service (not owned); nullptr restores the console fallback.
    static void setInstance(DialogService *service);
};

inline void ShowInfo(const QString &text) { DialogService::instance().showInfo(text); }
inline DialogService::Answer AskQuestion(const QString &text, const QString &caption, int mask)
{
    return DialogService::instance().askQuestion(text, caption, mask);
}
