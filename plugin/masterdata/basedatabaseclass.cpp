/*
 * Implements the editor dialog for one master-data row, and EditMasterRecord, which runs it
 * modally. On first show the dialog finishes creation and, if the navigation bar is shown, loads
 * the key list. It then loads the row of keyValue into its data-aware controls, or presets
 * initialValues for a new row. Saving checks the number boxes and validates the row, then runs
 * SaveRecord, AfterSave and the carrying of key references in one transaction. A saved new row
 * clears the form for the next entry; a saved existing row closes the dialog as accepted. Controls
 * are found by field name through Containers(), and printing fills a report from company
 * parameters and these controls.
 */
#include "basedatabaseclass.h"

#include "cdbinfo.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "homefolder.h"
#include "masterdatanotice.h"
#include "numbervalidator.h"
#include "pluginhost.h"
#include "prtpreview.h"
#include "queryhelpers.h"
#include "printdialogseam.h"
#include "report.h"
#include "reportenvironment.h"
#include "sessionparams.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// Null for a null widget or for one that does not implement CDBDataAware, so callers need only one
// check.
CDBDataAware *DataAware(QWidget *w) { return w ? dynamic_cast<CDBDataAware *>(w) : nullptr; }

// Company values every print resolves first; anything else goes to the editor.
class EditorPrintEnvironment final : public ReportEnvironment {
public:
    explicit EditorPrintEnvironment(TbasedataForm *form) : m_form(form) {}
    bool getValue(const QString &name, QString &value) override
    {
        // Names are compared in lower case, so "CompanyName" and "companyname" both come from the
        // session parameters rather than from a control.
        static const QStringList company{QStringLiteral("companyname"), QStringLiteral("encpyname"),
                                         QStringLiteral("username"), QStringLiteral("fax"),
                                         QStringLiteral("telephone"), QStringLiteral("address")};
        const QString lower = name.toLower();
        if (company.contains(lower)) {
            value = PluginHost::params().value(lower);
            return true;
        }
        // Any other name is looked up as a field of the editor, so a report can print any bound
        // control by its column name.
        return m_form->GetPrintValue(name, value);
    }

private:
    TbasedataForm *m_form;
};

// Runs a nested event loop for the given time so the window can repaint between moves; user input
// is held back meanwhile, so a key press cannot act on a half-moved form.
void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TbasedataForm::TbasedataForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FILEINFO(new TCDBInfo(this)), tblBaseBar(new QToolBar(this)), m_body(new QWidget(this)),
      m_layout(new QVBoxLayout(this)), m_buttons(new QHBoxLayout)
{
    setObjectName(QStringLiteral("basedataForm"));
    FILEINFO->setObjectName(QStringLiteral("FILEINFO"));
    tblBaseBar->setObjectName(QStringLiteral("tblBaseBar"));
    m_body->setObjectName(QStringLiteral("palBody"));

    aSave = new QAction(QStringLiteral("保存"), this);
    aSave->setObjectName(QStringLiteral("aSave"));
    aSave->setShortcut(Qt::Key_F2);
    aExit = new QAction(QStringLiteral("退出"), this);
    aExit->setObjectName(QStringLiteral("aExit"));
    aExit->setShortcut(Qt::Key_Escape);
    aPrint = new QAction(QStringLiteral("列印"), this);
    aPrint->setObjectName(QStringLiteral("aPrint"));
    aLast = new QAction(QStringLiteral("往前"), this);
    aLast->setObjectName(QStringLiteral("aLast"));
    aNext = new QAction(QStringLiteral("往后"), this);
    aNext->setObjectName(QStringLiteral("aNext"));
    // WindowShortcut lets F2 and Esc work from any control in the dialog; the buttons below
    // trigger these same actions, so keyboard and click take one path.
    for (QAction *a : {aSave, aExit, aPrint, aLast, aNext}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(aSave, &QAction::triggered, this, [this] { Save(); });
    connect(aExit, &QAction::triggered, this, [this] { Exit(); });
    connect(aPrint, &QAction::triggered, this, [this] { PrintRecord(); });
    connect(aLast, &QAction::triggered, this, [this] { GoPrior(); });
    connect(aNext, &QAction::triggered, this, [this] { GoNext(); });

    tblBaseBar->addAction(aLast);
    tblBaseBar->addAction(aNext);
    // LoadKeyList and the post-save reload both check this bar's visibility, so navigation stays
    // off unless a derived editor shows the bar.
    tblBaseBar->setVisible(false);

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    btnSaveAs = button(QStringLiteral("btnSaveAs"), QStringLiteral("另存新档"));
    btnSaveAs->setToolTip(QStringLiteral("保存数据"));
    btnSaveAs->setVisible(false);
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("列印"));
    btnPrint->setVisible(false);
    btnSave = button(QStringLiteral("btnSave"), QStringLiteral("保存(F2)"));
    btnExit = button(QStringLiteral("btnExit"), QStringLiteral("退出"));
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(btnPrint, &QPushButton::clicked, aPrint, &QAction::trigger);
    connect(btnSave, &QPushButton::clicked, aSave, &QAction::trigger);
    connect(btnExit, &QPushButton::clicked, aExit, &QAction::trigger);

    m_layout->addWidget(tblBaseBar);
    m_layout->addWidget(m_body, 1);
    m_buttons->addStretch(1);
    for (QPushButton *b : {btnSaveAs, btnPrint, btnSave, btnExit})
        m_buttons->addWidget(b);
    m_layout->addLayout(m_buttons);
    // Registers MasterDataChanged as the callback for master-data change notices, so an editor can
    // refresh its own lookups.
    OnMasterDataChanged(this, [this](int kind) { MasterDataChanged(kind); });
}

TbasedataForm::~TbasedataForm() = default;

TVXDataSetSpool &TbasedataForm::pool() const { return PluginHost::pool(); }

QString TbasedataForm::GetTableName() { return FILEINFO->TableName; }

QList<QWidget *> TbasedataForm::Containers() const
{
    // With no panels, messages go to the whole dialog, which also includes the toolbar and
    // buttons.
    if (dataPanels.isEmpty())
        return {const_cast<TbasedataForm *>(this)};
    return dataPanels;
}

QWidget *TbasedataForm::ControlOf(const QString &fieldName) const
{
    if (fieldName.isEmpty())
        return nullptr;
    return FindControlByField(Containers(), fieldName, true);
}

QString TbasedataForm::ShownKey() const
{
    CDBDataAware *aware = DataAware(ControlOf(FILEINFO->KeyFieldName));
    return aware ? aware->cdbText().trimmed() : QString();
}

void TbasedataForm::finishCreation()
{
    // Guarded so that EditMasterRecord and showEvent can both call it while AfterCreate runs only
    // once.
    if (m_created)
        return;
    m_created = true;
    AfterCreate();
}

void TbasedataForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    finishCreation();
    if (m_opened)
        return;
    m_opened = true;
    // Centres over the parent's top-level window, only on the first show.
    if (QWidget *w = parentWidget() ? parentWidget()->window() : nullptr)
        move(w->geometry().center() - rect().center());
    // A derived editor may set firstControl itself. Otherwise the first focusable, visible,
    // enabled data-aware control in tab order is taken.
    if (!firstControl) {
        // The first control in tab order that takes part in the row.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (DataAware(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                firstControl = w;
                break;
            }
    }
    // The key list comes before LoadRecord, so keyIndex already matches keyValue when navigation
    // starts.
    LoadKeyList();
    if (!keyValue.isEmpty())
        LoadRecord();
    else
        applyInitialValues();
    focusFirstControl();
}

void TbasedataForm::applyInitialValues()
{
    const QStringList lines = initialValues.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' and lines with an empty name. Only the first '=' splits, so
        // "city=A=B" sets the control bound to city to "A=B".
        if (eq <= 0)
            continue;
        if (QWidget *control = ControlOf(line.left(eq)))
            SendCDBMessage(control, CDBRequest{CDBDataAware::CDBSetText, nullptr, 0, line.mid(eq + 1)});
    }
}

void TbasedataForm::LoadKeyList()
{
    if (!tblBaseBar->isVisibleTo(this))
        return;
    keyList.clear();
    const QString key = FILEINFO->KeyFieldName;
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, GetTableName()));
        for (q->first(); !q->eof(); q->next())
            keyList << q->text(0);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
    // An empty key, or a key missing from the list, puts the index one past the end, the new-row
    // position. With keys A, B, C: key B gives 1, while an empty or unknown key gives 3.
    keyIndex = keyValue.isEmpty() ? int(keyList.size()) : int(keyList.indexOf(keyValue));
    if (keyIndex < 0)
        keyIndex = int(keyList.size());
}

void TbasedataForm::LoadRecord()
{
    const QString key = FILEINFO->KeyFieldName;
    try {
        PooledQuery q(pool(), QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(GetTableName(), key), {keyValue});
        // When a row is found, all bound controls take their values from it. When none is found,
        // only the key control is set, to keyValue.
        if (!q->eof()) {
            SendToControls(Containers(), CDBDataAware::CDBGetData, q.get(), true, -1);
        } else if (QWidget *control = ControlOf(key)) {
            SendCDBMessage(control, CDBRequest{CDBDataAware::CDBSetText, nullptr, 0, keyValue});
        }
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

bool TbasedataForm::ValidateRecord()
{
    const QString keyField = FILEINFO->KeyFieldName;
    const QString key = ShownKey();
    // The key may be left empty only when FILEINFO->Tag is nonzero.
    if (FILEINFO->Tag == 0 && key.isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,") + keyField + QStringLiteral(" 没有录入"));
        return false;
    }
    // The duplicate query runs only when the shown key differs from keyValue, that is, for a new
    // row or a renamed key. Editing A and keeping A issues no query.
    if (!key.isEmpty() && key != keyValue
        && RecordExists(pool(), QStringLiteral("SELECT %1 FROM %2 WHERE %1=?").arg(keyField, GetTableName()), {key})) {
        ShowInfo(QStringLiteral("在系统中已存在") + keyField + QStringLiteral(" 为 ") + key
                 + QStringLiteral("的记录,不允许重复"));
        return false;
    }
    return true;
}

bool TbasedataForm::SaveRecord()
{
    try {
        PooledQuery q(pool());
        q->openTable(GetTableName(), FILEINFO->KeyFieldName + QStringLiteral("=?"), {keyValue});
        q->edit();
        // A control answering 1 stops the save before post, so nothing is written for this row.
        if (SendToControls(Containers(), CDBDataAware::CDBSaveData, q.get(), true, 1) == 1)
            return false;
        q->post();
        return true;
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const DbError *>(&e);
        ShowInfo(QStringLiteral("保存数据失败,代码:") + (db ? db->message() : QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool TbasedataForm::saveInTransaction()
{
    try {
        Transaction transaction(pool());
        // Only a stored row can have held values to carry. The values are read under the old key
        // before the row changes, because afterwards they may be gone.
        const bool carry = !keyValue.isEmpty() && !keyReferences.isEmpty();
        const QStringList before = carry ? keyReferences.valuesOf(pool(), FILEINFO->KeyFieldName, keyValue) : QStringList();
        if (!SaveRecord() || !AfterSave())
            return false;  // the guard rolls back
        if (carry) {
            const QString shown = ShownKey();
            keyReferences.carry(pool(), before,
                                keyReferences.valuesOf(pool(), FILEINFO->KeyFieldName, shown.isEmpty() ? keyValue : shown));
        }
        // Everything since the guard was made is kept only here. A false return or an exception
        // before this leaves SaveRecord, AfterSave and the carrying undone together.
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
    } catch (const std::exception &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool TbasedataForm::Save()
{
    if (!CheckNumberBoxes(this) || !ValidateRecord() || !saveInTransaction())
        return false;
    // A new row keeps the dialog open for the next entry; savedAny makes a later Exit report
    // acceptance.
    if (keyValue.isEmpty()) {
        ClearForNew();
        RecordSaved();
        savedAny = true;
        if (tblBaseBar->isVisibleTo(this))
            LoadKeyList();
        return true;
    }
    // An edited row is announced and the dialog closes with Accepted.
    announceChange();
    done(QDialog::Accepted);
    return true;
}

bool TbasedataForm::SaveAs()
{
    if (!ValidateRecord())
        return false;
    // Saved so that a failed save leaves the dialog still editing the original row.
    const QString previous = keyValue;
    const QString shown = ShownKey();
    if (shown != keyValue)
        keyValue.clear();  // a copy under the new key
    if (!saveInTransaction()) {
        keyValue = previous;
        return false;
    }
    // After a successful save the dialog edits the row under the shown key, so a later Save
    // updates that row. The dialog stays open, and savedAny makes Exit accept.
    keyValue = shown;
    RecordSaved();
    savedAny = true;
    if (tblBaseBar->isVisibleTo(this)) {
        LoadKeyList();
    }
    return true;
}

void TbasedataForm::announceChange()
{
    // Kind 0 means no notice is posted.
    if (changeKind != 0)
        PostMasterDataChanged(changeKind);
}

void TbasedataForm::Exit()
{
    // Accepted whenever any row was saved in this dialog, so EditMasterRecord's caller learns that
    // data changed.
    if (savedAny) {
        announceChange();
        done(QDialog::Accepted);
    } else {
        done(QDialog::Rejected);
    }
}

void TbasedataForm::closeEvent(QCloseEvent *event)
{
    // The title bar's close button leaves as "退出" does.
    if (result() == QDialog::Accepted || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    Exit();
}

void TbasedataForm::ClearForNew()
{
    SendToControls(Containers(), CDBDataAware::CDBClearData, nullptr, true, -1);
    // The short jolt of the window signals that the form was cleared for the next row.
    shake();
    focusFirstControl();
}

void TbasedataForm::shake()
{
    const QPoint origin = pos();
    move(origin + QPoint(-7, -5));
    Pause(30);
    move(origin + QPoint(7, 5));
    Pause(20);
    move(origin);
}

void TbasedataForm::focusFirstControl()
{
    QWidget *control = firstControl;
    if (!control)
        return;
    if (!control->isVisible() || !control->isEnabled()) {
        // Bring forward the tab page that holds it.
        for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
            QWidget *page = w;
            QWidget *stack = page->parentWidget();
            if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr) {
                tabs->setCurrentWidget(page);
                break;
            }
        }
    }
    // Focus is set only if showing the page made the control reachable.
    if (control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void TbasedataForm::GoPrior()
{
    // Moving back from the new-row position works. With three keys and index 3, the index becomes
    // 2 and key C is loaded.
    if (keyIndex > 0 && keyIndex - 1 < keyList.size()) {
        --keyIndex;
        keyValue = keyList[keyIndex];
        LoadRecord();
    }
}

void TbasedataForm::GoNext()
{
    if (keyIndex + 1 < keyList.size()) {
        ++keyIndex;
        keyValue = keyList[keyIndex];
    } else {
        // Past the last key, the index becomes the list size and the key is cleared, so LoadRecord
        // runs with an empty key.
        keyIndex = int(keyList.size());
        keyValue.clear();
    }
    LoadRecord();
}

bool TbasedataForm::GetPrintValue(const QString &name, QString &value)
{
    CDBDataAware *aware = DataAware(ControlOf(name));
    if (!aware)
        return false;
    value = aware->cdbText();
    return true;
}

void TbasedataForm::PrintRecord()
{
    // The layout file is named after objectName, for example cfg/basedataForm.frf for an editor
    // that keeps the default name.
    const QString path = HomePath(QStringLiteral("cfg/") + objectName() + QStringLiteral(".frf"));
    if (!QFileInfo::exists(path)) {
        DialogService::instance().showMessage(QStringLiteral("不存在打印格式文件,请在打印格式中创建它"));
        return;
    }
    Report report;
    if (!report.loadFromFile(path))
        return;
    EditorPrintEnvironment environment(this);
    report.setEnvironment(&environment);
    if (!report.prepare())
        return;
    // A nonzero "tag" property on aPrint prints directly under the window title; otherwise a modal
    // preview is shown.
    if (aPrint->property("tag").toInt() != 0) {
        PrintDirect(report.prepared(), windowTitle());
        return;
    }
    TprtPreview preview(this);
    preview.showReport(report.prepared());
    preview.exec();
}

void TbasedataForm::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter move focus to the next control instead of pressing a button, which fits the
    // buttons having autoDefault off.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Exit();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditMasterRecord(const FormClass &editorClass, const QString &key, const QString &initialValues)
{
    QWidget *owner = QApplication::activeWindow();
    // With an MDI workspace, the dialog is owned by the workspace's window instead of the active
    // window.
    if (QMdiArea *area = FormWorkspace::mdiArea())
        owner = area->window();
    // The unique_ptr deletes the dialog when this returns, whether it ran or was not an editor.
    std::unique_ptr<QWidget> created(editorClass.create ? editorClass.create(owner) : nullptr);
    auto *editor = qobject_cast<TbasedataForm *>(created.get());
    if (!editor)
        return false;
    // Creation is finished before keyValue is set, so AfterCreate runs while the key is still
    // empty.
    editor->finishCreation();
    editor->keyValue = key;
    editor->initialValues = initialValues;
    return editor->exec() == QDialog::Accepted;
}

void TbasedataForm::AddFormRow(const QString &caption, QWidget *control)
{
    auto *form = qobject_cast<QFormLayout *>(m_body->layout());
    if (!form)
        form = new QFormLayout(m_body);
    form->addRow(caption, control);
}
