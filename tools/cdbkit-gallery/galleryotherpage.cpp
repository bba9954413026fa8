/*
 * Builds two gallery tabs from fixed sample values. One is a TCDGrid report of four customer
 * balances with column totals, and the other is a form with one of each data-aware edit control.
 * Nothing here reads a database. Each function returns a page without a parent, and the caller
 * takes it over.
 */
#include "galleryotherpage.h"

#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdblabel.h"
#include "cdgrid.h"

#include <QDate>
#include <QFormLayout>
#include <QVBoxLayout>

QWidget *BuildReportGridPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new TCDGrid(page);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    const QStringList titles{"客户", "应收款", "已收款", "余额"};
    for (int c = 0; c < titles.size(); ++c)
        grid->Columns(c).SetDispText(titles[c]);
    // Columns 1 to 3 hold the money figures. Column 0 keeps its default type and only gets a wider
    // width below.
    for (int c = 1; c < 4; ++c) {
        grid->Columns(c).SetDataType(cdCurrency);
        grid->Columns(c).SetAlignment(taRightJustify);
        grid->Columns(c).SetTotal(true);
        grid->Columns(c).SetWidth(110);
    }
    grid->Columns(0).SetWidth(160);
    // Each row keeps due − paid = rest, e.g. 12000.00 − 8000.00 = 4000.00. Down the columns, the
    // figures add up to 61690.50, 51500.50 and 10190.00. All values are passed as text.
    const struct { const char *name, *due, *paid, *rest; } rows[] = {
        {"华东机械有限公司", "12000.00", "8000.00", "4000.00"},
        {"李四五金店", "3500.50", "3500.50", "0.00"},
        {"张三贸易", "980.00", "0.00", "980.00"},
        {"北方钢材", "45210.00", "40000.00", "5210.00"}};
    // Sample data starts at row 1, so of the six rows, rows 1 to 4 are filled and row 5 stays
    // empty.
    int r = 1;
    for (const auto &row : rows) {
        grid->SetCells(0, r, QString::fromUtf8(row.name));
        grid->SetCells(1, r, QString::fromUtf8(row.due));
        grid->SetCells(2, r, QString::fromUtf8(row.paid));
        grid->SetCells(3, r, QString::fromUtf8(row.rest));
        ++r;
    }
    grid->SumText = QStringLiteral("合计");
    grid->Total = true;
    grid->CanSort = true;
    // Called only after the cells and the Total flag are set, so it runs on the filled grid.
    grid->TotalCol();
    layout->addWidget(grid);
    return page;
}

QWidget *BuildDataControlsPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    outer->addStretch(1);
    // Lets the fixed widths set below hold, instead of stretching the fields across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto *number = new TCDBEdit(page);
    number->FieldName = QStringLiteral("单据号");
    number->setText(QStringLiteral("SK20261212001"));
    number->setFixedWidth(200);
    form->addRow(QStringLiteral("单据号 TCDBEdit:"), number);
    auto *date = new TCDBDateTimePicker(page);
    date->setDate(QDate(2026, 12, 12));
    form->addRow(QStringLiteral("日期 TCDBDateTimePicker:"), date);
    auto *audited = new TCDBCheckBox(page);
    audited->setText(QStringLiteral("审核"));
    form->addRow(QStringLiteral("TCDBCheckBox:"), audited);
    auto *maker = new TCDBLabel(page);
    maker->SetCaption(QStringLiteral("制单人: 张三"));
    form->addRow(QStringLiteral("TCDBLabel:"), maker);
    auto *memo = new TCDBMemo(page);
    memo->setPlainText(QStringLiteral("备注可以有多行。"));
    memo->setFixedSize(300, 60);
    form->addRow(QStringLiteral("TCDBMemo:"), memo);
    return page;
}
