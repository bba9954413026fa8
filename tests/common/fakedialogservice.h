#pragma once

#include "dialogservice.h"
#include "qtprinters.h"

#include <QQueue>
#include <QStringList>

// Records every message and answers questions and dialogs from scripted queues.
// Installs itself on construction and restores the previous service on destruction.
class FakeDialogService final : public DialogService {
public:
    FakeDialogService();
    ~FakeDialogService() override;

    void showInfo(const QString &text) override { infos << text; messages << text; }
    void showMessage(const QString &text) override { plain << text; messages << text; }
    Answer askQuestion(const QString &text, const QString &caption, int mask) override;
    bool inputText(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return next(fileNames); }
    QString saveFileName(const QString &, const QString &, const QString &) override { return next(fileNames); }
    QString folderName(const QString &, const QString &) override { return next(fileNames); }
    bool openWithDesktop(const QString &path) override { opened << path; return true; }

    QStringList infos;      // information boxes
    QStringList plain;      // plain message boxes
    QStringList messages;   // both, in order
    QStringList questions;  // question texts asked
    QStringList opened;     // files opened with the desktop
    QQueue<Answer> answers;     // answers to questions; No when empty
    QQueue<QString> inputs;     // answers to input boxes; cancelled when empty
    QQueue<QString> fileNames;  // answers to file and folder dialogs; cancelled when empty

private:
    static QString next(QQueue<QString> &q) { return q.isEmpty() ? QString() : q.dequeue(); }
    DialogService *m_previous;
};
