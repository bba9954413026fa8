/*
 * Declares the dialog service that shows real modal Qt boxes and file dialogs. Every box is
 * parented to m_owner, which may be null and can be changed later through setOwner; a box opened
 * after the change belongs to the new window.
 */
#pragma once

#include "dialogservice.h"

class QWidget;

// The dialog service of a running program: real modal boxes and file dialogs.
class WidgetDialogService final : public DialogService {
public:
    explicit WidgetDialogService(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }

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
};
