/*
 * Base form for outsourcing bills that have a supplier header. It creates the supplier lookup and
 * the code, contact, phone, address and fax boxes, and wires the material grid. Changing the
 * supplier refills the grid's material list for that supplier and copies the supplier's details
 * from CGGYSB into the boxes. The supplier list is filled after the form is shown and refilled
 * when supplier data changes. ValidateBill refuses a bill without a supplier.
 */
#include "caidanbaseclass.h"

#include "billdescriptor.h"
#include "cdbcustomedit.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "companyconfig.h"
#include "formopening.h"
#include "outsrcforms.h"
#include "recordset.h"
#include "selectdataform.h"
#include "sqldialect.h"

#include <QEvent>

namespace outsrc {

namespace {

// Two columns with the name first, matching the lookup created with columns = 2.
const QString kSuppliers = QStringLiteral("SELECT 供应商名,供应商代码 FROM CGGYSB ORDER BY 供应商名,供应商代码");

// Runs the handler on each double click and returns false, so the event still reaches the watched
// widget.
class DoubleClickWatch : public QObject {
public:
    DoubleClickWatch(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

TfdCBaseClass::TfdCBaseClass(QWidget *parent) : TfdCustomBaseClass(parent)
{
    // Created here, placed by each bill in its own header order and under its own captions.
    using F = HeaderField;
    cGYS = CreateField<TCDBInplaceGridComboBox>(
        {.kind = F::Lookup, .name = QStringLiteral("cGYS"), .field = QStringLiteral("供应商"), .columns = 2});
    cGYS->SetButtonText(QStringLiteral("新增"));
    cGYS->ShortCutKey = QKeySequence(Qt::Key_F3);
    cGYS->AutoNewText = true;
    eGYSName = CreateField<TCDBEdit>(
        {.kind = F::Text, .name = QStringLiteral("eGYSName"), .field = QStringLiteral("供应商代码"), .flags = F::ReadOnly});
    eGYSName->setStyleSheet(QStringLiteral("background-color: rgb(244,243,225)"));
    eGYSLikeMan = CreateField<TCDBEdit>(
        {.kind = F::Text, .name = QStringLiteral("eGYSLikeMan"), .field = QStringLiteral("供应商联系人")});
    eGYSTelephone = CreateField<TCDBEdit>(
        {.kind = F::Text, .name = QStringLiteral("eGYSTelephone"), .field = QStringLiteral("供应商电话")});
    eGYSAddress = CreateField<TCDBEdit>(
        {.kind = F::Text, .name = QStringLiteral("eGYSAddress"), .field = QStringLiteral("供应商地址")});
    eCZMan = CreateField<TCDBEdit>(
        {.kind = F::Text, .name = QStringLiteral("eCZMan"), .field = QStringLiteral("供应商传真")});

    // Text changes made while a bill loads do not mark it modified or reload lists. Every other
    // change, typed or picked, does.
    connect(cGYS, &QLineEdit::textChanged, this, [this] {
        if (!IsLoading())
            cGYSSetNewText();
    });
    cGYS->OnItemClick = [this](QObject *, int &index) { cGYSItemClick(index); };
    cGYS->OnLoadData = [this](TCDBInplaceGridComboBox *) { cGYSLoadData(); };
    // The filter is parented to cGYS, so it is destroyed with the combo.
    cGYS->installEventFilter(new DoubleClickWatch(cGYS, [this] { cGYSDblClick(); }));
    Grid1->Unique = true;
    Grid1->OnLoadData = [this](TCDBCustomGrid *, int c, int r) { Grid1LoadData(c, r); };
    // Grid button 0 opens the TfAddSP dialog; other buttons do nothing.
    Grid1->OnGridButtonClick = [](QObject *, int index, int) {
        if (index == 0)
            OpenAddDialog(QStringLiteral("TfAddSP"), QString(), QString());
    };
}

QString TfdCBaseClass::Supplier() const { return cGYS->text().trimmed(); }

void TfdCBaseClass::AfterShow() { FillSupplierList(); }

void TfdCBaseClass::FillSupplierList() { FillCombo(pool(), *cGYS, kSuppliers, 2); }

// Supplier() trims, so a name of only spaces counts as missing.
int TfdCBaseClass::ValidateBill()
{
    if (Supplier().isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,请选择供应商!"));
        return 3;
    }
    return 1;
}

void TfdCBaseClass::cGYSSetNewText()
{
    const QString supplier = Supplier();
    // Any supplier change marks the bill modified before the lists are rebuilt.
    SetModified();
    // 成品 materials are offered only when CG_ALLOW_CP reads exactly "1", and 虚拟件 never. A material
    // qualifies when its 主供应商 is this supplier, empty or null.
    const QString finished = ReadConfig(pool(), QStringLiteral("CG_ALLOW_CP")) == QLatin1String("1")
        ? QString()
        : QStringLiteral(" AND 类型<>'成品'");
    FillGridList(pool(), *Grid1, 0,
                 QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE (主供应商=? OR 主供应商='' OR 主供应商 IS NULL)")
                     + finished + QStringLiteral(" AND 类型<>'虚拟件' ORDER BY 物料编号,品名规格,计量单位"),
                 3, QString(), {supplier});
    QString code, contact, phone, address, fax;
    try {
        // Looked up by exact name, so a half-typed name finds no row and clears all five boxes.
        PooledQuery q(pool(), QStringLiteral("SELECT 供应商代码,供应商名,联系人,电话,地址,传真 FROM CGGYSB WHERE  供应商名=?"),
                      {supplier});
        if (!q->eof()) {
            code = q->text(QStringLiteral("供应商代码"));
            contact = q->text(QStringLiteral("联系人"));
            phone = q->text(QStringLiteral("电话"));
            address = q->text(QStringLiteral("地址"));
            fax = q->text(QStringLiteral("传真"));
        }
    } catch (const std::exception &) {
        // A lookup that fails leaves the boxes empty, as one that finds nothing.
    }
    // eGYSName receives the supplier code, not the name.
    eGYSName->setText(code);
    eGYSLikeMan->setText(contact);
    eGYSTelephone->setText(phone);
    eGYSAddress->setText(address);
    eCZMan->setText(fax);
}

void TfdCBaseClass::cGYSItemClick(int index)
{
    // Entry 0 opens the TfAddGYS dialog, and the list is refilled only when that call returns
    // true.
    if (index == 0 && OpenAddDialog(QStringLiteral("TfAddGYS"), QString(), QString()))
        FillSupplierList();
}

void TfdCBaseClass::cGYSDblClick()
{
    const QString supplier = Supplier();
    // The supplier name is quoted through the pool's SQL dialect before it goes into the filter
    // text.
    if (!supplier.isEmpty())
        OpenFormByName(QStringLiteral("TfGYSBiao"), QStringLiteral("供应商名=") + pool().dialect().quoteText(supplier));
}

void TfdCBaseClass::cGYSLoadData() { PickSupplier(cGYS, cGYS->text()); }

void TfdCBaseClass::Grid1LoadData(int column, int row)
{
    // Only the code column loads data. PickMaterial receives the current supplier and the code
    // typed in that row.
    if (column != 0)
        return;
    PickMaterial(Grid1, 1, Supplier(), Grid1->GetCells(0, row), false);
}

void TfdCBaseClass::MasterDataChanged(int kind)
{
    // Kind 6 refills the supplier list and kind 4 the material list for the current supplier;
    // other kinds are ignored.
    if (kind == 6) {
        FillSupplierList();
    } else if (kind == 4) {
        FillGridList(pool(), *Grid1, 0,
                     QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE (主供应商=? OR 主供应商='' OR 主供应商 IS "
                                    "NULL) AND 类型<>'成品' ORDER BY 物料编号,品名规格,计量单位"),
                     3, QString(), {Supplier()});
    }
}

} // namespace outsrc
