/*
 * A bill list form on the report base. It adds two date condition boxes on the list's date column,
 * Add and Edit actions with F10 and F11, and editing by double-click on a line. A concrete list
 * calls DeclareList and SetDefaultColumns in its constructor. FormCreated then sets the dates to
 * the session month and enables the actions from the session's rights. The first show calls
 * BitBtn1Click once. Opening goes through OpenBillFormByName with the declared bill class and the
 * current line's key.
 */
#include "billbiaobaseclass.h"

#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "gridhelpers.h"
#include "functiontag.h"
#include "monthrange.h"
#include "permissions.h"
#include "sessionparams.h"

#include "billformopening.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

TfbillbiaoBaseClass::TfbillbiaoBaseClass(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    using B = ConditionField;
    // The date column is the list's own (DeclareList); until then the payment time.
    const QString date = QStringLiteral("付款时间");
    // Both boxes get the operator menu and Enter-to-confirm. To1 is Beside, so in a grid it joins
    // For1's row without a caption. Its "<=" hint together with For1's ">=" bounds the date from
    // both ends.
    AddConditionBoxes({{B::Date, QStringLiteral("For1"), date, QStringLiteral("起始时间"), {}, 0,
                        B::Operators | B::Confirms, {}, QStringLiteral(">=")},
                       {B::Date, QStringLiteral("To1"), date, {}, {}, 0, B::Operators | B::Confirms | B::Beside, {},
                        QStringLiteral("<=")}},
                      grpDefault->layout());
    // The lookup is by object name, so it must come after AddConditionBoxes has created the boxes.
    For1 = ConditionBox<TCDBDateTimePicker>(QStringLiteral("For1"));
    To1 = ConditionBox<TCDBDateTimePicker>(QStringLiteral("To1"));

    aAdd = new QAction(QStringLiteral("增加"), this);
    aAdd->setObjectName(QStringLiteral("aAdd"));
    aAdd->setShortcut(Qt::Key_F10);
    // With this context, F10 and F11 fire only while focus is inside this form, so several open
    // lists do not compete for the keys.
    aAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aAdd);
    aEdit = new QAction(QStringLiteral("修改"), this);
    aEdit->setObjectName(QStringLiteral("aEdit"));
    aEdit->setShortcut(Qt::Key_F11);
    aEdit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aEdit);
    ToolBar1->addAction(aAdd);
    ToolBar1->addAction(aEdit);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(aAdd);
    PopupMenu1->addAction(aEdit);

    // An empty key opens a new, empty bill of the declared class.
    connect(aAdd, &QAction::triggered, this, [this] { OpenDocument(QString()); });
    connect(aEdit, &QAction::triggered, this, [this] {
        const QString key = GetCurrentKey();
        // An empty key means a total row, no current line or no key column, and Edit then does
        // nothing.
        if (!key.isEmpty())
            OpenDocument(key);
    });
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        // Going through aEdit keeps the rights check: when Modify is denied, double-click opens
        // nothing, and a total row never opens.
        if (aEdit->isEnabled() && !Grid1->IsTotalRow(row))
            aEdit->trigger();
    });
}

void TfbillbiaoBaseClass::DeclareList(const BillListDescriptor &list)
{
    // FormCreated reads this tag back as the permission slot for the Enter and Modify rights.
    SetObjectTag(this, list.function);
    Title->setText(list.title);
    FILEINFO->TableName = list.table;
    FILEINFO->KeyFieldName = list.key;
    // Both pickers compare the same column, replacing the 付款时间 set in the constructor.
    For1->FieldName = list.dateField;
    To1->FieldName = list.dateField;
    BillClassName = list.billClass;
}

void TfbillbiaoBaseClass::SetDefaultColumns(const QString &columns, const QStringList &totals)
{
    Grid1->SetSQLDATA(columns);
    // Row 0 holds the column titles. A column sums exactly when its title is in totals, so with
    // totals {"金额"} only the 金额 column shows a total.
    for (int c = 0; c < Grid1->ColCount(); ++c)
        Grid1->Columns(c).SetTotal(totals.contains(Grid1->Cells(c, 0)));
    // The total row is switched off when no column is summed.
    Grid1->Total = !totals.isEmpty();
}

void TfbillbiaoBaseClass::FormCreated()
{
    TfbiaoBaseClass2::FormCreated();
    // Without a session the dates and the action states stay as the constructor left them.
    if (!HasSession())
        return;
    SetMonthRange(params(), For1, To1);
    const int n = ObjectTag(this);
    // Only function numbers 1 to 599 are checked against the rights text. Outside that range both
    // actions stay enabled.
    if (n >= 1 && n <= 599) {
        const QString rights = params().value(QStringLiteral("quanxian"));
        aAdd->setEnabled(Permissions::HasRight(rights, n, Permissions::Enter));
        aEdit->setEnabled(Permissions::HasRight(rights, n, Permissions::Modify));
    }
}

void TfbillbiaoBaseClass::showEvent(QShowEvent *event)
{
    TfbiaoBaseClass2::showEvent(event);
    // showEvent runs on every show, for example after a restore. m_shown limits the hook and the
    // first BitBtn1Click to the first one.
    if (m_shown)
        return;
    m_shown = true;
    ActivateHook();
    if (HasSession())
        BitBtn1Click();
}

QString TfbillbiaoBaseClass::GetCurrentKey() const
{
    const int row = Grid1->Row();
    // Data lines start at row 1 because row 0 holds the titles. A row outside the grid or a total
    // row yields no key.
    if (row < 1 || row >= Grid1->RowCount() || Grid1->IsTotalRow(row))
        return {};
    // The key column is found by its title, and the first match wins.
    for (int c = 0; c < Grid1->ColCount(); ++c)
        if (Grid1->Cells(c, 0) == FILEINFO->KeyFieldName)
            return Grid1->Cells(c, row);
    return {};
}

void TfbillbiaoBaseClass::OpenDocument(const QString &key) { OpenBillFormByName(BillClassName, key); }

void TfbillbiaoBaseClass::RefreshData() { RefreshFromTable(); }
