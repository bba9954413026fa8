#include "reportfixture.h"
#include "reportforms.h"

#include "fieldtypecode.h"
#include "setcolum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using ColumnSetup = ReportFixture;

QStringList Texts(const QListWidget *list, bool checkedOnly = false)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

// The lines of a column as shown, total rows included.
QStringList Column(TCDGrid *grid, const QString &title)
{
    QStringList out;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Cells(c, 0) == title)
            for (int r = 1; r < grid->RowCount(); ++r)
                out << grid->Cells(c, r);
    return out;
}

} // namespace

TEST_F(ColumnSetup, DialogKeepsSummedColumnsInStepWithShownOnesAndGroupsOnlyShownColumnsOnce)
{
    const TableColumns table{{QStringLiteral("客户"), QStringLiteral("币种"), QStringLiteral("金额"), QStringLiteral("数量")},
                             {FieldTypeCode::String, FieldTypeCode::String, FieldTypeCode::Float, FieldTypeCode::Integer}};
    TfSetColum dialog(table, QStringLiteral("金额"), QString(), false, QStringLiteral("金额,"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Texts(dialog.lstTotal), QStringList{QStringLiteral("金额")});
    EXPECT_EQ(Texts(dialog.lstTotal, true), QStringList{QStringLiteral("金额")});

    ClickItem(dialog.lstField, QStringLiteral("数量"), true);
    EXPECT_EQ(Texts(dialog.lstTotal), (QStringList{QStringLiteral("金额"), QStringLiteral("数量")}));
    ClickItem(dialog.lstField, QStringLiteral("客户"), true);
    EXPECT_EQ(Texts(dialog.lstTotal).size(), 2) << "a text column is never summed";
    ClickItem(dialog.lstField, QStringLiteral("数量"), true);
    EXPECT_EQ(Texts(dialog.lstTotal), QStringList{QStringLiteral("金额")});

    ClickItem(dialog.lstField, QStringLiteral("币种"));
    Click(dialog.SpeedButton1);
    EXPECT_TRUE(Texts(dialog.lstGroup).isEmpty()) << "an unchecked column does not group";
    ClickItem(dialog.lstField, QStringLiteral("客户"));
    Click(dialog.SpeedButton1);
    Click(dialog.SpeedButton1);
    EXPECT_EQ(Texts(dialog.lstGroup), QStringList{QStringLiteral("客户")});

    // Checked 金额 first, then 客户: the list follows the table's order.
    EXPECT_EQ(dialog.Columns(), QStringLiteral("客户,金额"));
    EXPECT_EQ(dialog.Totals(), QStringLiteral("金额"));
    ClickItem(dialog.lstGroup, QStringLiteral("客户"));
    Click(dialog.SpeedButton2);
    EXPECT_TRUE(Texts(dialog.lstGroup).isEmpty());
}

TEST_F(ColumnSetup, ChosenAsAUserGivesOrderedGroupsSubtotalsAGrandTotalAndSurvivesReopening)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("报表项目"));
        EXPECT_EQ(Texts(dialog->lstField, true),
                  (QStringList{QStringLiteral("客户名"), QStringLiteral("区域"), QStringLiteral("预收款")}));
        EXPECT_EQ(Texts(dialog->lstTotal), QStringList{QStringLiteral("预收款")});
        ClickItem(dialog->lstField, QStringLiteral("客户代码"), true);
        ClickItem(dialog->lstField, QStringLiteral("区域"));
        Click(dialog->SpeedButton1);
        ClickItem(dialog->lstTotal, QStringLiteral("预收款"), true);
        Click(dialog->chkSumAll);
        Click(dialog->btnOk);
    });
    QTest::keyClick(form->Grid1, Qt::Key_F2);

    TCDGrid *grid = form->Grid1;
    EXPECT_EQ(grid->GetSQLDATA(), QStringLiteral("客户名,客户代码,区域,预收款"));
    EXPECT_EQ(grid->GetGroupCol(), QStringLiteral("区域"));
    EXPECT_TRUE(grid->Total);
    EXPECT_EQ(Column(grid, QStringLiteral("区域")),
              (QStringList{QStringLiteral("华东"), QStringLiteral("华东"), QStringLiteral("小计"), QStringLiteral("华南"),
                           QStringLiteral("小计"), QString()}));
    EXPECT_EQ(Column(grid, QStringLiteral("预收款")),
              (QStringList{QStringLiteral("100.50"), QStringLiteral("200.00"), QStringLiteral("300.5"),
                           QStringLiteral("50.00"), QStringLiteral("50"), QStringLiteral("350.50")}));
    EXPECT_EQ(grid->Cells(0, grid->RowCount() - 1), QStringLiteral("合计"));

    // Total rows show grey.
    grid->SetCurrent(0, 1);
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(cell.right() - 2, cell.top() + 2)), QColor(232, 232, 232));

    closeAll();
    EXPECT_TRUE(QFile::exists(home(QStringLiteral("TEMP/fbTestCustomers.grd"))));
    form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Grid1->GetSQLDATA(), QStringLiteral("客户名,客户代码,区域,预收款"));
    EXPECT_EQ(form->Grid1->GetGroupCol(), QStringLiteral("区域"));
    EXPECT_TRUE(form->Grid1->Total);
    EXPECT_EQ(Column(form->Grid1, QStringLiteral("预收款")).last(), QStringLiteral("350.50"));
}

TEST_F(ColumnSetup, CancellingChangesNothingAndDoesNotRefresh)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    const int refreshes = form->refreshes;
    WhenModal([](QWidget *window) {
        auto *dialog = qobject_cast<TfSetColum *>(window);
        ASSERT_NE(dialog, nullptr);
        ClickItem(dialog->lstField, QStringLiteral("客户代码"), true);
        Click(dialog->btnExit);
    });
    form->aSetColumn->trigger();
    EXPECT_EQ(form->refreshes, refreshes);
    EXPECT_EQ(form->Grid1->GetSQLDATA(), QStringLiteral("客户名,区域,预收款"));
}
