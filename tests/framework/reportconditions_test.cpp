// A report's condition boxes declared as data: made, placed and filled by the report base, a
// failing list reported once, a list read on demand, and a declared box used as a condition.
#include "reportfixture.h"

#include "baobiaobaseclass2.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "inplacegrid.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Customers by region: a region box with an empty first row, two boxes whose lists cannot be
// read, and a dialog of its own whose code box is read only when the form asks.
class TfbTestDeclaredConditions : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    explicit TfbTestDeclaredConditions(QWidget *parent = nullptr) : TfbiaoBaseClass2(parent)
    {
        Title->setText(u"客户区域表"_s);
        FILEINFO->TableName = u"XSKHB"_s;
        FILEINFO->KeyFieldName = u"客户名"_s;
        Grid1->SetSQLDATA(u"客户名,区域"_s);
        using B = ConditionField;
        AddConditionBoxes({{B::Lookup, u"cRegion"_s, u"区域"_s, u"区域"_s, u"SELECT 区域 FROM XSKHB GROUP BY 区域 ORDER BY 区域"_s,
                            0, B::Typed | B::BlankFirst | B::Confirms, {}, u"="_s},
                           {B::Lookup, u"cMark"_s, u"标识"_s, u"标识"_s, u"SELECT 标识 FROM TESTNOWHERE"_s},
                           {B::Lookup, u"cKind"_s, u"类别"_s, u"类别"_s, u"SELECT 类别 FROM TESTNOWHERE2"_s}},
                          grpDefault->layout());
        panel = new QDialog(this);
        AddConditionBox({B::Lookup, u"cCode"_s, {}, u"客户代码"_s, u"SELECT 客户代码 FROM XSKHB ORDER BY 客户代码"_s, 0,
                         B::OnDemand},
                        new QFormLayout(panel));
    }
    void RefreshData() override { RefreshFromTable(); }

    QDialog *panel;
};

class DeclaredConditions : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        registry.RegisterFormClass<TfbTestDeclaredConditions>();
    }
};

QStringList ListColumn(TCDBInplaceGridComboBox *box)
{
    QStringList cells;
    for (int r = 0; r < box->ListGrid()->RowCount(); ++r)
        cells << box->ListGrid()->Cells(0, r);
    return cells;
}

} // namespace

TEST_F(DeclaredConditions, BoxesAreMadeFromTheirDeclarationsAndTheFailingListsAreReportedOnce)
{
    auto *form = open<TfbTestDeclaredConditions>(u"TfbTestDeclaredConditions"_s);
    ASSERT_NE(form, nullptr);
    auto *region = form->ConditionBox<TCDBInplaceGridComboBox>(u"cRegion"_s);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->parentWidget(), form->grpDefault);
    EXPECT_EQ(region->FieldName, u"区域"_s);
    ASSERT_NE(form->ConditionCaption(region), nullptr);
    EXPECT_EQ(form->ConditionCaption(region)->text(), u"区域"_s);
    // The region list starts with the empty row; the two tables that do not exist say so once.
    EXPECT_EQ(ListColumn(region), (QStringList{QString(), u"华东"_s, u"华南"_s}));
    ASSERT_EQ(dialogs.infos.size(), 1) << dialogs.infos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.infos[0].startsWith(u"读数据失败,提示:"_s));

    // The dialog's list waits until the form reads it, and then only its own lists are read.
    auto *code = form->ConditionBox<TCDBInplaceGridComboBox>(u"cCode"_s, form->panel);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(form->ConditionBox(u"cCode"_s, form->grpDefault), nullptr);
    EXPECT_FALSE(ListColumn(code).contains(u"C001"_s));
    form->FillConditionLists(form->panel);
    EXPECT_EQ(ListColumn(code), (QStringList{u"C001"_s, u"C002"_s, u"C003"_s}));
    EXPECT_EQ(dialogs.infos.size(), 1);
}

TEST_F(DeclaredConditions, ADeclaredBoxTypedInTheConditionDialogNarrowsTheReport)
{
    auto *form = open<TfbTestDeclaredConditions>(u"TfbTestDeclaredConditions"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(gridColumn(form, u"客户名"_s).size(), 3);
    auto *region = form->ConditionBox<TCDBInplaceGridComboBox>(u"cRegion"_s);
    WhenModal([region](QWidget *) {
        ClickAndType(region, u"华南"_s);
        // Enter in the box confirms the dialog (the declaration says so).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(form->Grid1, Qt::Key_F3);
    EXPECT_FALSE(form->grpQuery->isVisible());
    EXPECT_EQ(gridColumn(form, u"客户名"_s), QStringList{u"李四"_s});
}

#include "reportconditions_test.moc"
