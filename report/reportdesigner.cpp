/*
 * Provides the report design dialog: a toolbar of named actions above a scrollable canvas and an
 * inspector, both built over the Report's template. Edits from either raise the modified flag
 * shown in the title. Saving asks the service's save handler first and falls back to writing a
 * .frf file; closing with unsaved changes asks whether to save. Preview prepares the report and
 * shows its pages in a modal window.
 */
#include "reportdesigner.h"

#include "designercanvas.h"
#include "designerinspector.h"
#include "dialogservice.h"
#include "report.h"
#include "reportdesignerservice.h"
#include "reportpreviewview.h"
#include "reportsavehandler.h"
#include "userdataset.h"
#include "teardown.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString TemplateFilter = QStringLiteral("报表格式 (*.frf)");

} // namespace

ReportDesigner::ReportDesigner(Report &report, ReportDesignerService &service, QWidget *parent)
    : QDialog(parent), m_report(report), m_service(service)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    if (!service.windowIcon().isNull())
        setWindowIcon(service.windowIcon());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 760);

    auto *bar = new QToolBar(this);
    // Canvas and inspector are both built over m_report.design(); the inspector is also given the
    // canvas.
    m_canvas = new DesignerCanvas(m_report.design(), this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Dark);
    m_inspector = new DesignerInspector(m_report.design(), m_canvas, this);
    m_inspector->setMinimumWidth(280);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(scroll);
    splitter->addWidget(m_inspector);
    splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    // Each action is looked up again by its object name through action(), so these names must
    // match the connect calls below.
    bar->addAction(makeAction(QStringLiteral("aOpen"), QStringLiteral("打开"), QStringLiteral("打开报表格式"), QKeySequence::Open));
    bar->addAction(makeAction(QStringLiteral("aSave"), QStringLiteral("保存"), QStringLiteral("保存报表格式"), QKeySequence::Save));
    bar->addAction(makeAction(QStringLiteral("aSaveAs"), QStringLiteral("另存为"), QStringLiteral("保存为文件")));
    bar->addAction(makeAction(QStringLiteral("aPreview"), QStringLiteral("预览"), QStringLiteral("预览报表"), QKeySequence(Qt::CTRL | Qt::Key_P)));
    bar->addSeparator();
    bar->addAction(makeAction(QStringLiteral("aAddText"), QStringLiteral("文本"), QStringLiteral("增加文本对象")));
    bar->addAction(makeAction(QStringLiteral("aAddPicture"), QStringLiteral("图片"), QStringLiteral("增加图片对象")));
    bar->addAction(makeAction(QStringLiteral("aAddLine"), QStringLiteral("直线"), QStringLiteral("增加直线")));
    bar->addAction(makeAction(QStringLiteral("aAddRect"), QStringLiteral("矩形"), QStringLiteral("增加矩形")));
    bar->addAction(makeAction(QStringLiteral("aDeleteObject"), QStringLiteral("删除对象"), QStringLiteral("删除选中的对象")));
    bar->addSeparator();
    m_bandKinds = new QComboBox(bar);
    m_bandKinds->setObjectName(QStringLiteral("bandKinds"));
    // Every kind from ReportTitle through ColumnData is offered, with the kind stored as item
    // data; MasterData is preselected.
    for (int k = ReportBand::ReportTitle; k <= ReportBand::ColumnData; ++k)
        m_bandKinds->addItem(ReportBand::kindCaption(ReportBand::Kind(k)), k);
    m_bandKinds->setCurrentIndex(m_bandKinds->findData(int(ReportBand::MasterData)));
    bar->addWidget(m_bandKinds);
    bar->addAction(makeAction(QStringLiteral("aAddBand"), QStringLiteral("增加带区"), QStringLiteral("增加所选类型的带区")));
    bar->addAction(makeAction(QStringLiteral("aDeleteBand"), QStringLiteral("删除带区"), QStringLiteral("删除选中的带区")));
    bar->addSeparator();
    bar->addAction(makeAction(QStringLiteral("aClose"), QStringLiteral("关闭"), QStringLiteral("关闭设计器")));

    // The data sources a band can name are the datasets the form feeds this report with; the
    // first is its lines.
    QStringList datasets;
    for (const UserDataset *d : m_report.datasets())
        datasets << d->name();
    m_canvas->setDatasetNames(datasets);
    m_inspector->setDatasetNames(datasets);

    connect(action(QStringLiteral("aOpen")), &QAction::triggered, this, [this] { openTemplate(); });
    connect(action(QStringLiteral("aSave")), &QAction::triggered, this, [this] { save(); });
    connect(action(QStringLiteral("aSaveAs")), &QAction::triggered, this, [this] { saveAs(); });
    connect(action(QStringLiteral("aPreview")), &QAction::triggered, this, [this] { preview(); });
    connect(action(QStringLiteral("aAddText")), &QAction::triggered, this, [this] { m_canvas->addObject(ReportObject::Text, QStringLiteral("文本")); });
    connect(action(QStringLiteral("aAddPicture")), &QAction::triggered, this, [this] {
        const QString path = DialogService::instance().openFileName(QStringLiteral("选择图片"), QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"), m_service.folder());
        // A cancelled file choice still adds a picture object, only with a null image.
        m_canvas->addObject(ReportObject::Picture, QString(), path.isEmpty() ? QImage() : QImage(path));
    });
    connect(action(QStringLiteral("aAddLine")), &QAction::triggered, this, [this] { m_canvas->addObject(ReportObject::Line); });
    connect(action(QStringLiteral("aAddRect")), &QAction::triggered, this, [this] { m_canvas->addObject(ReportObject::Rectangle); });
    connect(action(QStringLiteral("aDeleteObject")), &QAction::triggered, this, [this] { m_canvas->deleteSelectedObject(); });
    connect(action(QStringLiteral("aAddBand")), &QAction::triggered, this, [this] {
        m_canvas->addBand(ReportBand::Kind(m_bandKinds->currentData().toInt()));
    });
    connect(action(QStringLiteral("aDeleteBand")), &QAction::triggered, this, [this] { m_canvas->deleteSelectedBand(); });
    connect(action(QStringLiteral("aClose")), &QAction::triggered, this, [this] { close(); });
    // Any change reported by the canvas or the inspector marks the template unsaved and refreshes
    // the title.
    connect(m_canvas, &DesignerCanvas::modified, this, [this] { setModified(true); });
    connect(m_inspector, &DesignerInspector::modified, this, [this] { setModified(true); });
    updateTitle();
}

ReportDesigner::~ReportDesigner()
{
    // The canvas and inspector may still signal "modified" while they are destroyed.
    DisconnectChildrenFrom(this);
}

QAction *ReportDesigner::makeAction(const QString &name, const QString &caption, const QString &hint, const QKeySequence &key)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setShortcut(key);
    // Adding the action to the dialog itself makes its shortcut work while the dialog is active,
    // not only through the toolbar button.
    QWidget::addAction(a);
    return a;
}

// Searches all descendants by object name; an unknown name gives null.
QAction *ReportDesigner::action(const QString &name) const { return findChild<QAction *>(name); }

void ReportDesigner::setModified(bool modified)
{
    m_modified = modified;
    updateTitle();
}

void ReportDesigner::updateTitle()
{
    // The title falls back from the format name to the file's name to a default caption; a
    // trailing asterisk marks unsaved changes.
    QString name = m_report.name;
    if (name.isEmpty())
        name = m_report.fileName.isEmpty() ? QStringLiteral("新报表") : QFileInfo(m_report.fileName).fileName();
    setWindowTitle(QStringLiteral("报表设计 - ") + name + (m_modified ? QStringLiteral(" *") : QString()));
}

bool ReportDesigner::writeFile(const QString &path)
{
    // The file name and clean state change only after a successful write; a failure has already
    // been shown by Report::saveToFile.
    if (!m_report.saveToFile(path))
        return false;
    m_report.fileName = path;
    setModified(false);
    return true;
}

bool ReportDesigner::save()
{
    // Without a format name the file's base name is used, so "/data/sales.frf" saves as "sales".
    const QString name = m_report.name.isEmpty() ? QFileInfo(m_report.fileName).completeBaseName() : m_report.name;
    if (ReportSaveHandler *handler = m_service.saveHandler()) {
        // A handler may save, fail or hand the work back; only handing back, or having no handler,
        // reaches the file write below.
        switch (handler->saveReport(m_report, name, false)) {
        case ReportSaveHandler::Saved:
            setModified(false);
            return true;
        case ReportSaveHandler::Failed:
            return false;
        case ReportSaveHandler::LeftToDesigner:
            break;
        }
    }
    // A report with no file yet goes through the save-as dialog instead.
    if (m_report.fileName.isEmpty())
        return saveAs();
    return writeFile(m_report.fileName);
}

bool ReportDesigner::saveAs()
{
    const QString path = DialogService::instance().saveFileName(QStringLiteral("另存为"), TemplateFilter, m_service.folder());
    // A cancelled dialog returns false, which also keeps reject() from closing the designer.
    if (path.isEmpty())
        return false;
    if (ReportSaveHandler *handler = m_service.saveHandler())
        if (handler->saveReport(m_report, QFileInfo(path).completeBaseName(), true) == ReportSaveHandler::Saved) {
            setModified(false);
            return true;
        }
    // The extension is added when missing in any letter case: "report" becomes "report.frf", while
    // "A.FRF" is kept.
    return writeFile(path.endsWith(QStringLiteral(".frf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".frf"));
}

void ReportDesigner::openTemplate()
{
    const QString path = DialogService::instance().openFileName(QStringLiteral("打开"), TemplateFilter, m_service.folder());
    if (path.isEmpty())
        return;
    // Success and failure end the same way: a failed load has already emptied the report and shown
    // why, and the path, the canvas reload and the clean state apply either way.
    m_report.loadFromFile(path);
    m_report.fileName = path;
    m_canvas->reload();
    setModified(false);
}

void ReportDesigner::preview()
{
    // A failed prepare has already shown its message, so the preview simply does not open.
    if (!m_report.prepare())
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("预览"));
    dialog.resize(900, 700);
    auto *view = new ReportPreviewView(&dialog);
    view->setReport(m_report.prepared());
    auto *layout = new QHBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Runs modally; the view belongs to the dialog and goes away with it on return.
    dialog.exec();
}

void ReportDesigner::reject()
{
    if (m_modified) {
        // Cancel keeps the designer open, as does a Yes whose save fails or is cancelled; No
        // closes without saving. QDialog sends Escape and the window's close through reject, so
        // all of them pass this check.
        const DialogService::Answer answer = DialogService::instance().askQuestion(QStringLiteral("报表格式已修改,是否保存?"), QStringLiteral("提示"), 3);
        if (answer == DialogService::Cancel || (answer == DialogService::Yes && !save()))
            return;
    }
    QDialog::reject();
}
