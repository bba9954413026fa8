// A bill declared as data: controls made from its field table, lists read with one failure
// message, and two line grids each stored in its own table.
#include "billfixture.h"
#include "rowbuilders.h"

#include "billformopening.h"
#include "billsearchpanel.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "inplacegrid.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The test bill's tables with a second line table, TESTDD_YLB (材料, 用量), shown in Grid2.
class TfdTwoGridBill : public TfdCustomBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = TfdTestBill::kFunction;
    static inline QString customerList = u"SELECT 客户名 FROM XSKHB ORDER BY 客户名"_s;

    explicit TfdTwoGridBill(QWidget *parent = nullptr) : TfdCustomBaseClass(parent)
    {
        DeclareBill({.function = kFunction, .title = u"测试单"_s, .table = u"TESTDD"_s, .key = u"订单号"_s,
                     .dateField = u"下单时间"_s, .lineTables = {u"TESTDD_ITEM"_s, u"TESTDD_YLB"_s}});
        using F = HeaderField;
        AddFields({
            {F::Lookup, u"cKH"_s, u"客户"_s, u"客户:"_s, customerList, 1, F::Modifies},
            {F::Lookup, u"cBS"_s, {}, u"标识:"_s, u"SELECT 标识 FROM TESTNOWHERE"_s},
        });
        AddGridColumns({{u"品名"_s, u"品名"_s}, {u"数量"_s, u"数量"_s, cbNumeric, 0, LineColumn::Total}});
        AddGridColumns({{u"材料"_s, u"材料"_s}, {u"用量"_s, u"用量"_s, cbNumeric, 0, LineColumn::Total}}, LineGrid(1));
    }
};

class DeclaredBill : public BillFormTest {
protected:
    void SetUp() override
    {
        BillFormTest::SetUp();
        db.exec(u"CREATE TABLE TESTDD_YLB (%1, 订单号 TEXT NOT NULL, 材料 TEXT, 用量 NUMERIC)"_s.arg(
            db.pool().dialect().identityColumn(u"ID"_s)));
        PartnerBuilder(db).customer(u"乙'商行"_s).code(u"C2"_s).insert();
        PartnerBuilder(db).customer(u"甲公司"_s).code(u"C1"_s).insert();
        registry.RegisterFormClass<TfdTwoGridBill>();
    }

    TfdTwoGridBill *openTwoGrids(const QString &number = {})
    {
        auto *form = qobject_cast<TfdTwoGridBill *>(OpenBillFormByName(u"TfdTwoGridBill"_s, number));
        QApplication::processEvents();
        return form;
    }
};

TEST_F(DeclaredBill, TheFieldTableMakesBoundControlsAndAFailingListIsReportedOnce)
{
    TfdTwoGridBill *form = openTwoGrids();
    ASSERT_TRUE(form);
    auto *customer = form->Field<TCDBInplaceGridComboBox>(u"cKH"_s);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->FieldName, u"客户"_s);
    EXPECT_EQ(customer->parentWidget(), form->topGroup);
    EXPECT_EQ(form->Field<TCDBEdit>(u"cKH"_s), nullptr);  // not an edit
    EXPECT_EQ(form->DanJiHaoLabel->text(), u"订单号:"_s);
    EXPECT_EQ(form->LineGridCount(), 2);
    EXPECT_EQ(form->LineGrid(1)->objectName(), u"Grid2"_s);
    // The customer list was read; the list of a table that does not exist says so, once.
    ASSERT_EQ(customer->ListGrid()->RowCount(), 2);
    EXPECT_EQ(customer->ListGrid()->Cells(0, 0), u"乙'商行"_s);
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.infos[0].startsWith(u"读数据失败,提示:"_s));
}

TEST_F(DeclaredBill, BothGridsAreSavedReloadedReplacedAndDeletedWithTheBill)
{
    TfdTwoGridBill *form = openTwoGrids();
    ASSERT_TRUE(form);
    dialogs.infos.clear();  // the failing list of the field table
    dialogs.messages.clear();
    const QString number = form->BillNumber();
    ASSERT_FALSE(number.isEmpty());
    typeInto(form->Field(u"cKH"_s), u"甲公司"_s);
    typeCell(form, 0, 1, u"螺丝"_s);
    typeCell(form, 1, 1, u"5"_s);
    typeCell(form, 0, 1, u"钢材"_s, form->LineGrid(1));
    typeCell(form, 1, 1, u"2.5"_s, form->LineGrid(1));
    typeCell(form, 0, 2, u"漆"_s, form->LineGrid(1));
    typeCell(form, 1, 2, u"1"_s, form->LineGrid(1));
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(lineNames(number), QStringList{u"螺丝"_s});
    EXPECT_EQ(count(u"TESTDD_YLB"_s, u"订单号=? AND 材料 IN ('钢材','漆')"_s, {number}), 2);

    // Opened again, the second grid shows its lines and their total.
    form->close();
    QApplication::processEvents();
    form = openTwoGrids(number);
    ASSERT_TRUE(form);
    TCDBGrid *second = form->LineGrid(1);
    EXPECT_EQ(second->GetCells(0, 1), u"钢材"_s);
    EXPECT_EQ(second->GetCells(0, 2), u"漆"_s);
    EXPECT_EQ(second->EntryRow(), 3);
    EXPECT_EQ(form->LineSnapshot(1).Value(u"材料"_s, 2), u"漆"_s);
    dialogs.messages.clear();  // the failing list of the field table, read again

    // A further line: the stored lines of that table are replaced, not repeated; the other table
    // keeps its own.
    typeCell(form, 0, 3, u"砂纸"_s, second);
    typeCell(form, 1, 3, u"4"_s, second);
    EXPECT_TRUE(form->IsModified());
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(count(u"TESTDD_YLB"_s, u"订单号=?"_s, {number}), 3);
    EXPECT_EQ(count(u"TESTDD_YLB"_s, u"订单号=? AND 材料='钢材'"_s, {number}), 1);
    EXPECT_EQ(lineNames(number), QStringList{u"螺丝"_s});

    // Copying into a new bill brings both grids.
    press(form, form->aNew);
    press(form, form->aCopyFrom);
    TBillSearchPanel *panel = form->panelSearch;
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    if (QApplication::focusWidget() != panel->cbxSelectDJ)
        QTest::mouseClick(panel->cbxSelectDJ, Qt::LeftButton, Qt::NoModifier, QPoint(5, panel->cbxSelectDJ->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), panel->cbxSelectDJ);
    TypeText(panel->cbxSelectDJ, number);
    panel->cbxSelectDJ->SetDroppedDown(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(form->IsNew());
    EXPECT_EQ(form->Grid1->GetCells(0, 1), u"螺丝"_s);
    EXPECT_EQ(form->LineGrid(1)->GetCells(0, 2), u"漆"_s);

    // Deleting the stored bill removes the lines of both tables.
    dialogs.answers.enqueue(DialogService::No);  // not saving the copy, when asked
    form = openTwoGrids(number);
    ASSERT_TRUE(form);
    dialogs.answers.clear();
    dialogs.messages.clear();
    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    EXPECT_EQ(count(u"TESTDD"_s, u"订单号=?"_s, {number}), 0);
    EXPECT_EQ(count(u"TESTDD_ITEM"_s, u"订单号=?"_s, {number}), 0);
    EXPECT_EQ(count(u"TESTDD_YLB"_s, u"订单号=?"_s, {number}), 0);
}

} // namespace

#include "billdeclared_test.moc"
