#pragma once

#include <QDialog>

class DesignerCanvas;
class DesignerInspector;
class QAction;
class QComboBox;
class Report;
class ReportDesignerService;

// The report designer window: the design surface, the property panel and the commands to open,
// save, save as, preview, add and delete objects and bands. Saving goes through the service's
// save handler; "另存为" always writes the chosen file.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(Report &report, ReportDesignerService &service, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    DesignerCanvas *canvas() const { return m_canvas; }
    DesignerInspector *inspector() const { return m_inspector; }
    QComboBox *bandKinds() const { return m_bandKinds; }
    QAction *action(const QString &name) const;
    bool isModified() const { return m_modified; }

    bool save();
    bool saveAs();
    void openTemplate();
    void preview();

public slots:
    // Closing asks whether to save a modified template; cancelling keeps the designer open.
    void reject() override;

private:
    QAction *makeAction(const QString &name, const QString &caption, const QString &hint, const QKeySequence &key = {});
    void setModified(bool modified);
    void updateTitle();
    bool writeFile(const QString &path);

    Report &m_report;
    ReportDesignerService &m_service;
    DesignerCanvas *m_canvas;
    DesignerInspector *m_inspector;
    QComboBox *m_bandKinds;
    bool m_modified = false;
};
