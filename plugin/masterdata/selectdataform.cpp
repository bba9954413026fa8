/*
 * Lists the rows of a master-data table in a grid and lets the operator choose keys. In add-to
 * mode each chosen key is sent to a target control while the dialog stays open; in pick mode the
 * dialog closes and the caller reads the current key. The listing is rebuilt from SelectDataQuery
 * on activation, after the editor adds or modifies a row, and when a master-data change is
 * announced, and the row that was current stays current. Buttons and shortcuts trigger the same
 * actions. The opener functions look up an editor class and run the dialog modally.
 */
#include "selectdataform.h"

#include "basedatabaseclass.h"
#include "cdgrid.h"
#include "controlwalk.h"
#include "dialogservice.h"
#include "formopening.h"
#include "masterdatanotice.h"
#include "pluginhost.h"
#include "reportgridfill.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget *Owner()
{
    // The dialog is parented to the workspace's window if there is one, otherwise to the active
    // window, which may be null.
    if (QMdiArea *area = FormWorkspace::mdiArea())
        return area->window();
    return QApplication::activeWindow();
}

const FormClass *RegisteredClass(const QString &name)
{
    // With no registry in the plugin context, the lookup counts as failed and shows the same
    // message.
    const FormClass *found =
        PluginHost::context().registry ? PluginHost::registry().FindFormClass(name) : nullptr;
    if (!found)
        ShowInfo(QStringLiteral("无法加载此功能模块") + name);
    return found;
}

} // namespace

TfrmSelectDataForm::TfrmSelectDataForm(Mode mode, const SelectDataQuery &query, const FormClass &addDialog, int kind,
                                       const QString &caption, const QString &initialValue, QWidget *target,
                                       QWidget *parent)
    : QDialog(parent), Grid1(new TCDGrid(this)), m_mode(mode), m_query(query), m_addDialog(addDialog), m_kind(kind),
      m_initialValue(initialValue), m_target(target)
{
    setObjectName(QStringLiteral("frmSelectDataForm"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("选定数据") : caption);
    // The filter is trimmed once here, so a filter of blanks counts as no filter in ListData.
    m_query.filter = m_query.filter.trimmed();
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetRowSelect(true);
    Grid1->installEventFilter(this);

    auto action = [this](const QString &name, const QKeySequence &key) {
        auto *a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aAddTo = action(QStringLiteral("aAddTo"), QKeySequence(Qt::Key_F5));
    aNew = action(QStringLiteral("aNew"), QKeySequence(Qt::Key_F2));
    aEdit = action(QStringLiteral("aEdit"), QKeySequence(Qt::Key_F3));
    aEsc = action(QStringLiteral("aEsc"), QKeySequence(Qt::Key_Escape));
    connect(aAddTo, &QAction::triggered, this, [this] { AddTo(); });
    connect(aNew, &QAction::triggered, this, [this] { NewRecord(); });
    connect(aEdit, &QAction::triggered, this, [this] { ModifyRecord(); });
    connect(aEsc, &QAction::triggered, this, [this] { done(QDialog::Rejected); });

    auto button = [this](const QString &name, const QString &caption, QAction *a) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        // The buttons take no focus, so the grid keeps it and its event filter still sees Enter
        // and A.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    btnAddTo = button(QStringLiteral("btnAddTo"), mode == ModeAddTo ? QStringLiteral("增加到(F5)") : QStringLiteral("选取到(F5)"),
                      aAddTo);
    btnAdd = button(QStringLiteral("btnAdd"), QStringLiteral("新增(F2).."), aNew);
    btnModify = button(QStringLiteral("btnModify"), QStringLiteral("修改(F3).."), aEdit);
    // The F2 and F3 actions stay active, but NewRecord and ModifyRecord do nothing while create is
    // empty.
    if (mode == ModePick && !m_addDialog.create) {
        btnAdd->setVisible(false);
        btnModify->setVisible(false);
    }
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        // Row 0 is the title row. In add-to mode a double-click sends the key and also closes the
        // dialog.
        if (row < 1 || KeyOf(row).isEmpty())
            return;
        if (m_mode == ModeAddTo)
            sendToTarget(KeyOf(row));
        done(QDialog::Accepted);
    });
    OnMasterDataChanged(this, [this](int) { ListData(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAddTo);
    buttons->addStretch(1);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnModify);
    layout->addLayout(buttons);
    resize(520, 420);
}

TfrmSelectDataForm::~TfrmSelectDataForm() = default;

bool TfrmSelectDataForm::event(QEvent *e)
{
    // Listed whenever it comes to the front, so a row added meanwhile shows.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && Grid1->RowCount() <= 2))
        ListData();
    return QDialog::event(e);
}

void TfrmSelectDataForm::ListData()
{
    // Table, columns, filter and order are spliced in as text; only filterValues are bound.
    QString sql = QStringLiteral("SELECT ") + m_query.columns + QStringLiteral(" FROM ") + m_query.table;
    if (!m_query.filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_query.filter;
    sql += QStringLiteral(" ORDER BY ") + (m_query.order.isEmpty() ? m_query.keyField : m_query.order);
    // The current key is read before the grid is refilled, so the row chosen before the relisting
    // can be found again afterwards.
    const QString current = CurrentKey();
    if (!OpenIntoReportGrid(PluginHost::pool(), sql, m_query.filterValues, *Grid1, false, PluginHost::context().params))
        return;
    // The row chosen before a relisting stays current; the first listing looks for the initial value.
    const QString wanted = current.isEmpty() ? m_initialValue : current;
    // The key column is found by a caption equal to keyField. Without such a caption nothing is
    // selected, and KeyOf is empty for every row.
    const int column = ColumnIndexByCaption(*Grid1, m_query.keyField);
    if (wanted.isEmpty() || column < 0)
        return;
    // Cell text must match exactly, and the first match from row 1 wins.
    for (int row = 1; row < Grid1->RowCount(); ++row)
        if (Grid1->Cells(column, row) == wanted) {
            Grid1->SetCurrent(0, row);
            return;
        }
}

QString TfrmSelectDataForm::KeyOf(int row) const
{
    const int column = ColumnIndexByCaption(*Grid1, m_query.keyField);
    if (column < 0 || row < 1 || row >= Grid1->RowCount())
        return {};
    return Grid1->Cells(column, row);
}

QString TfrmSelectDataForm::CurrentKey() const { return KeyOf(Grid1->Row()); }

void TfrmSelectDataForm::sendToTarget(const QString &key)
{
    // Because the target is held by a QPointer, it becomes null once destroyed and its keys are
    // then dropped.
    if (m_target)
        SendCDBMessage(m_target, CDBRequest{CDBDataAware::CDBSetText, nullptr, 0, key});
}

void TfrmSelectDataForm::AddTo()
{
    const QString key = CurrentKey();
    if (key.isEmpty())
        return;
    // In pick mode the dialog closes accepted, and PickValue reads the row that is still current.
    if (m_mode == ModeAddTo)
        sendToTarget(key);
    else
        done(QDialog::Accepted);
}

void TfrmSelectDataForm::NewRecord()
{
    // The list is rebuilt only when EditMasterRecord returns true; an empty key opens the editor
    // for a new row.
    if (m_addDialog.create && EditMasterRecord(m_addDialog, QString(), QString()))
        ListData();
}

void TfrmSelectDataForm::ModifyRecord()
{
    if (m_addDialog.create && EditMasterRecord(m_addDialog, CurrentKey(), QString()))
        ListData();
}

bool TfrmSelectDataForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Grid1 && e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter always closes the dialog accepted, even in add-to mode or when no row is
            // current.
            AddTo();
            done(QDialog::Accepted);
            return true;
        }
        // A plain or shifted A acts like F5 and is consumed, so it never reaches the grid.
        if (key->key() == Qt::Key_A && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            AddTo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- openers

void PickIntoControl(QWidget *target, const QString &addDialogClass, int kind, const SelectDataQuery &query,
                     const QString &caption, const QString &initialValue)
{
    const FormClass *editor = RegisteredClass(addDialogClass);
    if (!editor)
        return;
    TfrmSelectDataForm dialog(TfrmSelectDataForm::ModeAddTo, query, *editor, kind, caption, initialValue, target, Owner());
    dialog.exec();
}

QString PickValue(const FormClass &addDialog, int kind, const QString &initialValue, const SelectDataQuery &query,
                  const QString &caption)
{
    TfrmSelectDataForm dialog(TfrmSelectDataForm::ModePick, query, addDialog, kind, caption, initialValue, nullptr, Owner());
    dialog.exec();
    // The key is read whether the dialog was accepted or rejected, so closing with Escape still
    // returns the current row's key.
    return dialog.CurrentKey();
}

QString PickValueByName(const QString &addDialogClass, int kind, const QString &initialValue,
                        const SelectDataQuery &query, const QString &caption)
{
    const FormClass *editor = RegisteredClass(addDialogClass);
    // An unknown class name gives an empty string, after RegisteredClass has shown its message.
    return editor ? PickValue(*editor, kind, initialValue, query, caption) : QString();
}

bool OpenAddDialog(const QString &className, const QString &key, const QString &initialValues)
{
    const FormClass *editor = RegisteredClass(className);
    return editor && EditMasterRecord(*editor, key, initialValues);
}

void PickSupplier(QWidget *combo, const QString &currentValue)
{
    SelectDataQuery query;
    query.table = QStringLiteral("CGGYSB");
    query.keyField = QStringLiteral("供应商名");
    query.columns = QStringLiteral("供应商名,供应商代码");
    PickIntoControl(combo, QStringLiteral("TfAddGYS"), 2, query, QStringLiteral("选取供应商"), currentValue);
}

SelectDataQuery MaterialQuery(int kind, const QString &partnerOrFilter, bool includeVirtual, QString *caption)
{
    SelectDataQuery query;
    query.table = QStringLiteral("SPMCB");
    query.keyField = QStringLiteral("物料编号");
    query.columns = QStringLiteral("物料编号,品名规格");
    QString title = QStringLiteral("选取物料");
    if (kind == 1) {
        title = QStringLiteral("选取货品");
        if (!partnerOrFilter.isEmpty()) {
            // The partner is bound rather than spliced. Materials with no main supplier are
            // offered for every partner.
            query.filter = QStringLiteral("(主供应商=? OR 主供应商='' OR 主供应商 IS NULL) AND 类型<>'成品'");
            query.filterValues << partnerOrFilter;
        } else {
            query.filter = QStringLiteral(" 类型<>'成品'");
        }
    } else if (kind == 2) {
        if (!partnerOrFilter.isEmpty()) {
            query.filter = QStringLiteral("(主客户=? OR 主客户='' OR 主客户 IS NULL) AND 类型<>'原材料'");
            query.filterValues << partnerOrFilter;
        } else {
            query.filter = QStringLiteral(" 类型<>'原材料'");
        }
    } else {
        // Any other kind takes partnerOrFilter as raw filter text, spliced into the statement.
        query.filter = partnerOrFilter;
    }
    if (!includeVirtual) {
        // Example: kind 2 with no partner gives " 类型<>'原材料' AND 类型<>'虚拟件' ". With an empty filter,
        // the virtual-part clause stands alone.
        if (query.filter.trimmed().isEmpty())
            query.filter = QStringLiteral("类型<>'虚拟件'");
        else
            query.filter += QStringLiteral(" AND 类型<>'虚拟件' ");
    }
    if (caption)
        *caption = title;
    return query;
}

void PickMaterial(QWidget *grid, int kind, const QString &partnerOrFilter, const QString &currentValue,
                  bool includeVirtual)
{
    QString caption;
    const SelectDataQuery query = MaterialQuery(kind, partnerOrFilter, includeVirtual, &caption);
    // The dialog always gets kind 4, whatever kind chose the filter.
    PickIntoControl(grid, QStringLiteral("TfAddSP"), 4, query, caption, currentValue);
}
