// Printing a bill: the checks and the save before a print, loading a format, the rows of the
// report, preview or direct print, and the print counter.
#include "billprintpart.h"

#include "cdbmultigrid.h"
#include "companyconfig.h"
#include "custombaseclass.h"
#include "dialogservice.h"
#include "printdialogseam.h"
#include "printstore.h"
#include "prtpreview.h"

#include <QListWidget>

namespace {

// DJPRINT: 0 ask whether to save, 1 save without asking, 2 print without saving; anything else 0.
int PrintSaveSetting(TVXDataSetSpool &pool)
{
    bool ok = false;
    const int setting = ReadConfig(pool, QStringLiteral("DJPRINT")).trimmed().toInt(&ok);
    return ok && setting >= 0 && setting <= 2 ? setting : 0;
}

} // namespace

bool BillPrintPart::PrepareToPrint()
{
    if (SelectedFormat().isEmpty()) {
        if (listPrint->count() == 0) {
            ShowInfo(QStringLiteral("没有创建打印格式,点击新增创建"));
            return false;
        }
        listPrint->setCurrentRow(0);
    }
    TfdCustomBaseClass *bill = form();
    if (!bill->IsModified()) {
        if (bill->IsNew()) {
            ShowInfo(QStringLiteral("请录入数据"));
            return false;
        }
        return true;
    }
    const int setting = PrintSaveSetting(bill->pool());
    if (setting == 2)
        return true;  // the shown data is printed as it stands
    const bool stored = !bill->IsNew();
    const QString storedNumber = bill->StoredNumber();
    const int result = bill->SaveBill(setting);
    if (result == 1) {
        bill->LoadBill(bill->BillNumber());
        return true;
    }
    if (result == 2 && stored) {
        // Not saved: the stored version is printed, without the lines only typed here.
        bill->Grid1->Reset();
        bill->LoadBill(storedNumber);
        return true;
    }
    return false;
}

void BillPrintPart::aPreviewExecute()
{
    if (!PrepareToPrint())
        return;
    RunFormat(listPrint->item(0)->text(), Print);
}

void BillPrintPart::PrintNamedFormat(const QString &name)
{
    if (!PrepareToPrint())
        return;
    RunFormat(name, Print);
}

void BillPrintPart::PrintSelectedFormat(Output output)
{
    if (!PrepareToPrint())
        return;
    RunFormat(SelectedFormat(), output);
}

int BillPrintPart::PrintedRowCount() const
{
    int rows = qMax(0, form()->Grid1->EntryRow() - 1);
    const int block = form()->PrintFixedRows();
    if (block > 0)
        rows = rows + block - rows % block;
    return rows;
}

void BillPrintPart::attachRows()
{
    frReport1.setEnvironment(this);
    frReport1.clearDatasets();
    frReport1.addDataset(&frUserDataset1);
    frUserDataset1.setRangeEndCount(PrintedRowCount());
    if (m_secondGrid) {
        frReport1.addDataset(&frUserDataset2);
        frUserDataset2.setRangeEndCount(qMax(0, m_secondGrid->EntryRow() - 1));
    }
    m_values.setSecondRows(m_secondGrid ? &frUserDataset2 : nullptr, m_secondGrid);
    m_values.setPrintRow(nullptr);
}

bool BillPrintPart::loadFormat(const QString &name)
{
    // A format deleted in the meantime loads as an empty report.
    return PrintStore(form()->pool()).loadFormat(frReport1, name, OwnerName());
}

void BillPrintPart::RunFormat(const QString &name, Output output)
{
    TfdCustomBaseClass *bill = form();
    if (!loadFormat(name))
        return;
    bill->BeforePrint();
    attachRows();
    const bool prepared = frReport1.prepare();
    m_values.setPrintRow(nullptr);
    if (!prepared)
        return;
    if (output == Preview) {
        // The window reports each print back to this bill, which counts it.
        TprtPreview preview(bill, bill, nullptr);
        preview.showReport(frReport1.prepared());
        preview.exec();
        return;
    }
    if (!PrintDirect(frReport1.prepared(), bill->BillName() + QLatin1Char(' ') + bill->BillNumber())) {
        ShowInfo(QStringLiteral("打印失败"));
        return;
    }
    bill->PrintCount();
}
