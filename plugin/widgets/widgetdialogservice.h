#pragma once

#include "dialogservice.h"

#include <QString>

class QWidget;

// The dialog service of a running program: real modal boxes and file dialogs.
class WidgetDialogService final : public DialogService {
public:
    explicit WidgetDialogService(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The caption of the plain message box (showMessage); the application's name until set.
    void setMessageCaption(const QString &caption) { m_messageCaption = caption; }

    void showInfo(const QString &text) override;
    void showMessage(const QString &text) override;
    Answer askQuestion(const QString &text, const QString &caption, int mask) override;
    bool inputText(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString folderName(const QString &caption, const QString &dir) override;
    bool openWithDesktop(const QString &path) override;

private:
    QWidget *m_owner;
    QString m_messageCaption;
};
