#pragma once

#include <QIcon>
#include <QString>

class QWidget;
class Report;
class ReportSaveHandler;

// The one report designer of the program: every form that edits a template goes through it, so
// whatever is designed anywhere is saved by the one save handler the host installs. Tests
// replace the instance so that no modal designer window opens.
class ReportDesignerService {
public:
    virtual ~ReportDesignerService() = default;

    // Opens the designer on the report, modally; returns when it is closed.
    virtual void design(Report &report, QWidget *parent);

    void setSaveHandler(ReportSaveHandler *handler) { m_saveHandler = handler; }
    ReportSaveHandler *saveHandler() const { return m_saveHandler; }
    // The designer's open and save folder.
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }
    // The designer window's icon (its own, not the program's); none: the application's.
    void setWindowIcon(const QIcon &icon) { m_windowIcon = icon; }
    QIcon windowIcon() const { return m_windowIcon; }

    static ReportDesignerService &instance();
    // Installs a service (not owned); nullptr restores the designer window.
    static void setInstance(ReportDesignerService *service);

private:
    ReportSaveHandler *m_saveHandler = nullptr;
    QString m_folder;
    QIcon m_windowIcon;
};
