// The print part of every bill form: its panel, the drop-down menu of the print button, and the
// report's questions answered through the form.
#include "billprintpart.h"

#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "formclassregistry.h"
#include "functiontag.h"
#include "reportenvironment.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Order 10 makes this the first part created and the first one asked for report values.
const bool kRegistered = BillFormParts::Register(10, [](TfdCustomBaseClass *form) { return new BillPrintPart(form); });

// Shows a hidden panel of a form as a modal dialog that sizes itself to the panel; afterwards the
// panel is hidden and back where it came from.
int ShowPanelModally(QWidget *panel, QWidget *ownerForm, const QString &caption, QWidget *focusControl)
{
    // Held in a QPointer, so a home that is deleted while the dialog runs becomes a null parent
    // rather than a dangling one.
    QPointer<QWidget> home = panel->parentWidget() ? panel->parentWidget() : ownerForm;
    QDialog dialog(ownerForm ? ownerForm->window() : nullptr,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.setObjectName(QStringLiteral("frmPopForm"));
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The fixed-size constraint makes the dialog take exactly the panel's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Adding the panel to the layout reparents it into the dialog.
    layout->addWidget(panel);
    panel->show();
    if (focusControl)
        focusControl->setFocus();
    // The result is whatever exec returns; btnExit rejects the dialog, which gives 0.
    const int result = dialog.exec();
    panel->hide();
    layout->removeWidget(panel);
    // Without handing the panel back before returning, destroying the dialog on the stack would
    // delete the panel along with it.
    panel->setParent(home);
    return result;
}

QPushButton *PanelButton(QWidget *panel, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, panel);
    button->setObjectName(QString::fromLatin1(name));
    // Turned off so that Enter inside the modal dialog does not press whichever panel button has
    // focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Gives the owner under which PRINTS stores this form's formats, so a changed object name shows
// another set of formats. For example, an empty object name and a registry name "TfdSale" give
// "fdSale".
QString FormComponentName(const QWidget *form)
{
    if (!form->objectName().isEmpty())
        return form->objectName();
    QString name = FormClassRegistry::ClassNameOf(form->metaObject()->className());
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    return name;
}

BillPrintPart::BillPrintPart(TfdCustomBaseClass *form) : BillFormPart(form), m_values(form)
{
    Q_UNUSED(kRegistered);
    frReport1.tag = Report::DatabaseFormatTag;
    m_values.setEnvironment(this);
    buildPanel();
    // The form's own actions are wired here: aSetPrint opens the panel modally, and aPreview
    // prints the first format directly.
    connect(form->aSetPrint, &QAction::triggered, this, [this] { aSetPrintExecute(); });
    connect(form->aPreview, &QAction::triggered, this, [this] { aPreviewExecute(); });
}

void BillPrintPart::buildPanel()
{
    QFrame *panel = form()->Panel9000;
    auto *grid = new QGridLayout(panel);
    labelFormats = new QLabel(QStringLiteral("有效格式"), panel);
    labelFormats->setObjectName(QStringLiteral("labelFormats"));
    listPrint = new QListWidget(panel);
    listPrint->setObjectName(QStringLiteral("listPrint"));
    listPrint->setMinimumSize(220, 240);
    labelFormats->setBuddy(listPrint);
    btnPreview = PanelButton(panel, "btnPreview", QStringLiteral("预览(&P)"));
    btnPrint = PanelButton(panel, "btnPrint", QStringLiteral("打印(&R)"));
    SetObjectTag(btnPrint, 1);
    btnAdd = PanelButton(panel, "btnAdd", QStringLiteral("新增(&A)"));
    btnEdit = PanelButton(panel, "btnEdit", QStringLiteral("编辑(&E)"));
    btnRename = PanelButton(panel, "btnRename", QStringLiteral("改名(&M)"));
    btnClear = PanelButton(panel, "btnClear", QStringLiteral("清除(&C)"));
    btnExit = PanelButton(panel, "btnExit", QStringLiteral("退出(&X)"));
    grid->addWidget(labelFormats, 0, 0);
    // The list spans rows 1 to 8 of column 0, beside the seven buttons in rows 1 to 7. The stretch
    // on row 8 takes any extra height, so the buttons stay packed at the top.
    grid->addWidget(listPrint, 1, 0, 8, 1);
    int row = 1;
    for (QPushButton *b : {btnPreview, btnPrint, btnAdd, btnEdit, btnRename, btnClear, btnExit})
        grid->addWidget(b, row++, 1);
    grid->setRowStretch(8, 1);

    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintSelectedFormat(Preview); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintSelectedFormat(Print); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { NewFormat(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditFormat(); });
    connect(listPrint, &QListWidget::itemDoubleClicked, this, [this] { EditFormat(); });
    connect(btnRename, &QPushButton::clicked, this, [this] { RenameFormat(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearFormat(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        // Acts only while the panel sits in a dialog other than the form's own window, as it does
        // under ShowPanelModally; while embedded in the form, the button does nothing.
        if (auto *dialog = qobject_cast<QDialog *>(form()->Panel9000->window()); dialog && dialog != form()->window())
            dialog->reject();
    });
}

QString BillPrintPart::OwnerName() const { return FormComponentName(form()); }

QStringList BillPrintPart::FormatNames() const
{
    QStringList names;
    for (int i = 0; i < listPrint->count(); ++i)
        names << listPrint->item(i)->text();
    return names;
}

QString BillPrintPart::SelectedFormat() const
{
    const QListWidgetItem *item = listPrint->currentItem();
    // A current item that is not selected counts as none, and callers then fall back to row 0.
    return item && item->isSelected() ? item->text() : QString();
}

// ---- lists

void BillPrintPart::formCreated(bool)
{
    FillFormatLists();
    const bool may = MayChangeFormats();
    // Operators without the modify right keep preview, print and exit, but cannot add, edit,
    // rename or clear formats.
    for (QPushButton *b : {btnAdd, btnEdit, btnRename, btnClear})
        b->setEnabled(may);
}

bool BillPrintPart::readStoredNames(QStringList &names) const
{
    // The list is cleared first, so a failed read leaves it empty. FillFormatLists ignores the
    // result and, after the message, empties both the menu and the list.
    names.clear();
    try {
        PooledQuery q(form()->pool(), QStringLiteral("SELECT name FROM PRINTS WHERE owner=? ORDER BY name"), {OwnerName()});
        for (; !q->eof(); q->next())
            names << q->text(QStringLiteral("name"));
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败.提示:") + e.message());
        return false;
    }
}

void BillPrintPart::FillFormatLists()
{
    QStringList names;
    readStoredNames(names);
    fillMenu(names);
    listPrint->clear();
    listPrint->addItems(names);
}

void BillPrintPart::fillMenu(const QStringList &names)
{
    QMenu *menu = form()->tbPrint;
    menu->clear();
    for (const QString &name : names) {
        QString caption = name;
        // Ampersands are doubled so a name like "A&B" shows as typed instead of turning B into a
        // mnemonic. The action's data and the captured name keep the raw text.
        QAction *item = menu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(name);
        connect(item, &QAction::triggered, this, [this, name] { PrintNamedFormat(name); });
    }
}

void BillPrintPart::aSetPrintExecute()
{
    // Preselects the first format so that the panel's buttons have a target.
    if (listPrint->count() > 0 && SelectedFormat().isEmpty())
        listPrint->setCurrentRow(0);
    ShowPanelModally(form()->Panel9000, form(), QStringLiteral("打印格式"), listPrint);
    // The panel may have added, renamed or cleared formats: the menu follows what is stored.
    QStringList stored;
    // The list needs no refill because the panel's operations change it in place. The menu is
    // refilled only when the read succeeds; otherwise it keeps its old items.
    if (readStoredNames(stored))
        fillMenu(stored);
}

// ---- what the report asks

bool BillPrintPart::printValue(const QString &name, QVariant &value) { return m_values.variable(name, value); }

bool BillPrintPart::printFunction(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                  QVariant &value)
{
    return m_values.function(name, p1, p2, p3, value);
}

bool BillPrintPart::getValue(const QString &name, QString &value)
{
    QVariant v;
    // The form answers first, so a concrete bill's override of GetPrintValue takes effect; the
    // value reaches the report as text.
    if (!form()->GetPrintValue(name, v))
        return false;
    value = v.toString();
    return true;
}

bool BillPrintPart::callFunction(const QString &name, const QStringList &params, QString &value)
{
    QVariant v;
    // Missing parameters arrive as empty strings through value(); an invalid result means the
    // function was not handled.
    form()->CallPrintFunction(name, params.value(0), params.value(1), params.value(2), v);
    if (!v.isValid())
        return false;
    value = v.toString();
    return true;
}

// Every function except SELECTSQLTEXT has its parameters expanded.
bool BillPrintPart::expandsParameters(const QString &name) const { return name != QLatin1String("SELECTSQLTEXT"); }

void BillPrintPart::beforePrint(ReportObject &object) { m_values.beforePrint(object); }

// Each band that starts points the value provider at that band's dataset as the current row
// source.
void BillPrintPart::bandStarted(const ReportBand &, UserDataset *dataset) { m_values.setPrintRow(dataset); }
