// The bill lifecycle: new, load, the save checks and the save transaction, delete, leaving the
// form, the number field, grid edits, previous/next and copying from another bill.
#include "custombaseclass.h"

#include "billformpart.h"
#include "billsearchpanel.h"
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "cdbmultigrid.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "errortext.h"
#include "formopening.h"
#include "numberformat.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QAction>
#include <QDate>
#include <optional>

namespace {

// Gives the current local date as zero-padded year-month-day text, the form DanJiHaoDataSave
// writes into the creation and change time columns.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// How many times a save with the number-at-save mark takes a fresh number after meeting a stored one.
constexpr int kNumberRetries = 5;

} // namespace

// ---- new and load

void TfdCustomBaseClass::NewBill()
{
    // Clears the form for a blank bill in this order: grids, the date set to today at midnight,
    // the number field, both snapshots, the form parts and ClearForNew. The generated number is
    // set only after the field has been cleared. m_isNew is not set here; each caller sets it.
    for (const LineGridBinding &binding : m_grids)
        binding.grid->Reset();
    Date1->SetDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    DanJiHao->clear();
    m_header.Clear();
    m_lines.Clear();
    bottomAttach->setVisible(false);
    for (BillFormPart *part : m_parts)
        part->billCleared();
    ClearForNew();
    // Without the number-at-save mark the number is generated now and shown. If generation fails,
    // the message is shown and the field stays empty, and CheckBeforeSave then refuses to save
    // until a number is typed.
    if (!NumberAtSave()) {
        try {
            DanJiHao->setText(GenerateBillNumber());
        } catch (const ConversionError &e) {
            ShowInfo(e.message());
        }
    }
    m_storedAudit = false;
    if (m_descriptor.listsOnEveryNewBill)
        FillHeaderLists();
    // This runs last, after every step above that may have touched a control, so a fresh bill
    // raises no save question.
    m_modified = false;
    emit billCleared();
}

// SaveBill(0) asks whether to save a changed bill. A result of 3 (cancelled or refused) keeps the
// current bill; 1 (saved or unchanged) and 2 (discarded) go on to a blank one.
void TfdCustomBaseClass::aNewExecute()
{
    if (SaveBill(0) == 3)
        return;
    NewBill();
    m_isNew = true;
}

// Reads the header row by key and pushes it into the panels. Then, for each grid, one reused query
// reads that grid's line table ordered by ID and pushes it into the grid. With snapshots false,
// the header and line snapshots keep what they held, which lets CopyFrom fill controls from
// another bill. Returns false when the query fails or no row exists. On success m_loading is left
// true, and the callers clear it.
bool TfdCustomBaseClass::ReadBill(const QString &number, bool snapshots)
{
    const QString key = FILEINFO->KeyFieldName;
    // The query is optional so that a DbError from its constructor can be caught while the query
    // still outlives the try block.
    std::optional<PooledQuery> q;
    try {
        q.emplace(pool(), QStringLiteral("SELECT * FROM  %1 WHERE %2=?").arg(FILEINFO->TableName, key),
                  QVariantList{number});
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
        return false;
    }
    if ((*q)->eof())
        return false;
    if (snapshots)
        m_header.Load(**q);
    m_loading = true;
    SendToControls(m_panels, CDBDataAware::CDBGetData, q->get(), false, 1);
    for (size_t i = 0; i < m_grids.size(); ++i) {
        // Grid 0's lines go into m_lines; every other grid's lines go into the snapshot its
        // binding points to.
        BillSnapshot &lines = i == 0 ? m_lines : *m_grids[i].lines;
        if (snapshots)
            lines.Clear();
        const QString table = LineTable(int(i));
        // A grid without a line table, or whose query cannot be reopened, gets no data from this
        // read.
        if (table.isEmpty()
            || !pool().ReopenQuery(q->get(), QStringLiteral("SELECT * FROM %1 WHERE %2=? ORDER BY ID").arg(table, key),
                                   {number}))
            continue;
        if (snapshots)
            lines.Load(**q);
        SendToGrid(m_grids[i].grid, CDBDataAware::CDBGetData, q->get());
    }
    q.reset();
    CalcTotals();
    return true;
}

void TfdCustomBaseClass::LoadBill(const QString &number)
{
    // On a failed read only the flags are reset and m_isNew is left as it was, which is why
    // OpenBillNumber and SearchConfirmed check the header row count afterwards.
    if (!ReadBill(number, true)) {
        m_loading = false;
        m_modified = false;
        return;
    }
    for (BillFormPart *part : m_parts)
        part->billLoaded(number);
    // Remembers the stored audit state, so StoredBillUnchanged can tell whether another station
    // audited or reversed the bill in the meantime.
    m_storedAudit = TCDBCheckBox::IsCheckedText(m_header.Value(QStringLiteral("审核"), 1));
    // Reverse audit is offered only with that right and when the loaded checkbox shows audited.
    // For an empty number the action keeps its previous state.
    if (!number.isEmpty())
        aUnAutiding->setEnabled(HasRight(Permissions::ReverseAudit) && chkCheck->isChecked());
    m_loading = false;
    m_isNew = false;
    // AfterLoad runs after m_loading is cleared, and m_modified is cleared after it, so changes
    // made by AfterLoad do not count as edits.
    AfterLoad(number);
    m_modified = false;
    emit billLoaded(number);
}

void TfdCustomBaseClass::OpenBillNumber(const QString &number)
{
    // This is the same save prompt as in aNewExecute. Clearing before loading leaves every control
    // the read does not fill empty.
    if (SaveBill(0) == 3)
        return;
    NewBill();
    LoadBill(number);
    // A number that is not stored leaves the cleared form: it holds a new bill then, not a stored
    // one without a stored number.
    if (m_header.RowCount() == 0)
        m_isNew = true;
}

// ---- saving

int TfdCustomBaseClass::CheckBeforeSave(int mode)
{
    // Returns 1 to go on saving, 2 when the user declines to save, and 3 to stop; an unmodified
    // bill returns 1 at once. Mode 0 asks first, any other mode does not. The checks run in order:
    // audited, duplicate number, clashing renamed number, empty bill, missing number, date range,
    // closed period, then ValidateBill.
    if (!m_modified)
        return 1;
    if (mode == 0) {
        switch (AskQuestion(QStringLiteral("单据数据已改动,是否保存这张单据"), QStringLiteral("提示"), 3)) {
        case DialogService::Yes:
            break;
        case DialogService::No:
            return 2;
        default:
            return 3;
        }
    }
    if (chkCheck->isChecked()) {
        ShowInfo(QStringLiteral("此单已审核了,不能修改!"));
        return 3;
    }
    const QString table = FILEINFO->TableName;
    const QString key = FILEINFO->KeyFieldName;
    const QString number = BillNumber();
    // A new bill with a typed or pre-generated number must not reuse a stored one. A number
    // generated at save is checked later instead, through the unique violation that SaveToDatabase
    // catches.
    if (m_isNew && !number.isEmpty()) {
        const QString f = DanJiHao->FieldName;
        if (RecordExists(pool(), QStringLiteral("SELECT %1 FROM %2 WHERE  %1=?").arg(f, table), {number})) {
            ShowInfo(number + QStringLiteral("此单号已经存在"));
            return 3;
        }
    }
    // A stored bill whose number was edited must not take the key of another stored bill.
    if (!m_isNew && number != StoredNumber()) {
        if (RecordExists(pool(), QStringLiteral("SELECT %1 FROM  %2 WHERE %1=?").arg(key, table), {number})) {
            ShowInfo(number + QStringLiteral(", 此单据号已经存在,不允许更改到此单号!"));
            return 3;
        }
    }
    // Grid1's EntryRow below 2 counts as an empty bill, unless FILEINFO allows empty bills.
    if (Grid1->EntryRow() < 2 && !FILEINFO->AllowsEmptyBill()) {
        ShowInfo(QStringLiteral("数据不完整,请录入单据数据!"));
        return 3;
    }
    if (!NumberAtSave() && number.isEmpty()) {
        ShowInfo(QStringLiteral("数据不完整,请输入单据号!"));
        return 3;
    }
    if (Date1->isVisibleTo(this)) {
        // days is signed. A date 241 days ahead gives 241 and one 241 days back gives -241, and
        // both are refused; exactly 240 either way passes.
        const qint64 days = QDate::currentDate().daysTo(Date1->Date());
        if (days > 240 || days < -240) {
            ShowInfo(QStringLiteral("时间与系统当前时间差距有240天以上,单据时间有误"));
            return 3;
        }
    }
    // When ID3 is 7, the latest year in JCRECORD and its latest month mark the last closed period.
    // For example, year Y and month 6 refuse any bill dated before the end of June of Y. A year of
    // 2000 or below, or a month outside 1 to 12, skips the check, and text that ParseInteger
    // rejects stops the save.
    if (FILEINFO->ID3 == 7) {
        try {
            const qint64 year = ParseInteger(QueryFirstText(pool(), QStringLiteral("SELECT MAX(年份) FROM JCRECORD")));
            const qint64 month = ParseInteger(
                QueryFirstText(pool(), QStringLiteral("SELECT MAX(月份) FROM JCRECORD WHERE 年份=?"), {year}));
            if (year > 2000 && month >= 1 && month <= 12 && EndOfMonth(int(year), int(month)) > Date1->DateTime()) {
                ShowInfo(QStringLiteral("单据时间所在区间已经结帐,不能再修改此区间的单据,或在此区间增加单据"));
                return 3;
            }
        } catch (const ConversionError &e) {
            ShowInfo(e.message());
            return 3;
        }
    }
    return ValidateBill();
}

int TfdCustomBaseClass::SaveBill(int mode)
{
    // Passes CheckBeforeSave's 2 or 3 on, and returns 1 without writing when nothing is modified.
    // Otherwise it needs the enter right for a new bill or the modify right for a stored one, and
    // returns 1 or 3 from the transaction.
    const int r = CheckBeforeSave(mode);
    if (r != 1 || !m_modified)
        return r;
    if (m_isNew && !HasRight(Permissions::Enter)) {
        ShowInfo(QStringLiteral("不具有录入权限"));
        return 3;
    }
    if (!m_isNew && !HasRight(Permissions::Modify)) {
        ShowInfo(QStringLiteral("不具有修改权限"));
        return 3;
    }
    return SaveTransaction() ? 1 : 3;
}

bool TfdCustomBaseClass::SaveTransaction()
{
    // Each attempt runs the concurrency check, deletes the stored lines, writes the header and
    // lines, and calls AfterSave, all in one transaction. Only a unique-key clash on a number
    // generated at save is retried, up to kNumberRetries more times: six attempts in all, with
    // attempt 5 being the last.
    for (int attempt = 0;; ++attempt) {
        // Both flags are set during the attempt by DanJiHaoDataSave and SaveToDatabase, so they
        // start false each time.
        m_generatedAtSave = false;
        m_duplicateNumber = false;
        bool ok = false;
        try {
            Transaction transaction(pool());
            ok = StoredBillUnchanged() && DeleteStoredLines() && SaveToDatabase() && AfterSave();
            if (ok)
                transaction.commit();
            // Otherwise the guard rolls back, as it does for anything thrown by a hook.
        } catch (const std::exception &e) {
            ShowInfo(QStringLiteral("保存数据失败,代码:") + ErrorText(e));
            ok = false;
        }
        if (ok)
            break;
        // The number is read before the field is cleared, so the message names the number that
        // clashed.
        const QString number = BillNumber();
        if (m_generatedAtSave)
            DanJiHao->clear();  // the form keeps what it held before the save
        if (!m_duplicateNumber)
            return false;
        if (m_generatedAtSave && attempt < kNumberRetries)
            continue;  // another station took this number in the meantime: take the next one
        if (m_isNew)
            ShowInfo(number + QStringLiteral("此单号已经存在"));
        else
            ShowInfo(number + QStringLiteral(", 此单据号已经存在,不允许更改到此单号!"));
        return false;
    }
    // A new bill is logged with 0 and added to the search panel's newest list; a changed one is
    // logged with 2, while aDelExecute uses 1.
    const QString number = BillNumber();
    if (m_isNew) {
        WriteBillLog(QStringLiteral("信息"), 0);
        panelSearch->InsertNewest(number, Date1->Date());
    } else {
        WriteBillLog(QStringLiteral("信息"), 2);
    }
    for (BillFormPart *part : m_parts)
        part->billSaved(number);
    emit billSaved(number);
    return true;
}

int TfdCustomBaseClass::StoredVersion() const
{
    // Blank or non-numeric version text counts as 0, the same way StoredBillUnchanged and
    // DanJiHaoDataSave read the column.
    bool ok = false;
    const int v = m_header.Value(QStringLiteral("修改版次"), 1).trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool TfdCustomBaseClass::StoredBillUnchanged()
{
    // A new bill, or one without a stored number, always passes. Otherwise the row must still
    // exist, its version must equal StoredVersion, and its audit state must equal m_storedAudit; a
    // missing column skips that comparison. It must run inside the caller's transaction, and it
    // shows the message itself on a mismatch.
    const QString stored = StoredNumber();
    if (m_isNew || stored.isEmpty())
        return true;
    const QString table = FILEINFO->TableName;
    const QString key = FILEINFO->KeyFieldName;
    PooledQuery q(pool());
    // Writing the row first locks it against other stations until this transaction ends.
    bool unchanged = q->execute(QStringLiteral("UPDATE %1 SET %2=%2 WHERE %2=?").arg(table, key), {stored}) > 0;
    // An update that touched no row means the bill was deleted.
    if (unchanged) {
        q->open(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, key), {stored});
        if (q->eof()) {
            unchanged = false;
        } else {
            if (q->hasField(QStringLiteral("修改版次"))) {
                bool ok = false;
                int now = q->text(QStringLiteral("修改版次")).trimmed().toInt(&ok);
                if (!ok)
                    now = 0;
                // For example, a bill loaded at version 3 that another station saved as 4 gives 4
                // != 3, so the save is refused.
                unchanged = now == StoredVersion();
            }
            if (unchanged && q->hasField(QStringLiteral("审核")))
                unchanged = TCDBCheckBox::IsCheckedText(q->text(QStringLiteral("审核"))) == m_storedAudit;
        }
    }
    if (!unchanged)
        ShowInfo(QStringLiteral("此单据已被其他操作员修改或删除,请重新调出后再保存"));
    return unchanged;
}

// This is the save step; it shares DeleteLineRows with DeleteFromDatabase.
bool TfdCustomBaseClass::DeleteStoredLines() { return DeleteLineRows(); }

bool TfdCustomBaseClass::DeleteLineRows()
{
    // Deletes by the stored number, not the one in the field, so a renamed bill drops its old
    // lines. Grids without a table are skipped, and the first failed delete returns false.
    for (int i = 0; i < LineGridCount(); ++i) {
        const QString table = LineTable(i);
        if (!table.isEmpty()
            && !pool().ExecuteStatement(QStringLiteral("DELETE  FROM %1 WHERE %2=?").arg(table, FILEINFO->KeyFieldName),
                                        {StoredNumber()}))
            return false;
    }
    return true;
}

bool TfdCustomBaseClass::SaveToDatabase()
{
    // Opens the header table filtered to the stored number and lets the top and bottom panels
    // write into it. It posts the row, then does the same for each line grid with its line table.
    const QString key = FILEINFO->KeyFieldName;
    const QString stored = StoredNumber();
    PooledQuery q(pool());
    try {
        q->openTable(FILEINFO->TableName, key + QStringLiteral("=?"), {stored});
        q->edit();
        // A result of 1 from the controls refuses the save, and the edit is cancelled.
        if (SendToControls({topGroup, bottomGroup}, CDBDataAware::CDBSaveData, q.get(), false, 1) == 1) {
            q->cancel();
            return false;
        }
        try {
            q->post();
        } catch (const DbError &e) {
            // Only a unique-key violation, as the dialect recognises it, becomes the
            // duplicate-number flag that SaveTransaction acts on. Any other database error goes to
            // the outer handler.
            if (!pool().dialect().isUniqueViolation(e.nativeCode(), e.message()))
                throw;
            m_duplicateNumber = true;
            q->cancel();
            return false;
        }
        for (int i = 0; i < LineGridCount(); ++i) {
            const QString table = LineTable(i);
            if (table.isEmpty())
                continue;
            q->openTable(table, key + QStringLiteral("=?"), {stored});
            // Any nonzero result from a grid stops the save; the uncommitted transaction is then
            // rolled back.
            if (SendToGrid(LineGrid(i), CDBDataAware::CDBSaveData, q.get()) != 0)
                return false;
        }
        return true;
    } catch (const std::exception &e) {
        // The error is reported here and false is returned, so SaveTransaction's own catch sees
        // nothing and the duplicate flag stays false.
        ShowInfo(QStringLiteral("保存数据失败,代码:") + ErrorText(e));
        if (q->state() == Recordset::Edit || q->state() == Recordset::Insert)
            q->cancel();
        return false;
    }
}

void TfdCustomBaseClass::DanJiHaoDataSave(Recordset &record)
{
    // Writes only columns the table has, so tables without these audit-trail columns work too.
    auto set = [&record](const QString &column, const QVariant &value) {
        if (record.hasField(column))
            record.setValue(column, value);
    };
    if (m_isNew) {
        set(QStringLiteral("建档时间"), Today());
        set(QStringLiteral("制单"), UserName());
        // An empty number under number-at-save is generated here, shown in the field and written
        // to the key column. It is flagged so that a failed save clears it again.
        if (DanJiHao->text().isEmpty() && NumberAtSave()) {
            const QString number = GenerateBillNumber();
            m_generatedAtSave = true;
            DanJiHao->setText(number);
            record.setValue(FILEINFO->KeyFieldName, number);
        }
    } else {
        set(QStringLiteral("修改时间"), Today());
        set(QStringLiteral("修改人"), UserName());
        // Writes the edited row's version one higher: 3 becomes 4, and blank becomes 1.
        // StoredBillUnchanged compares the next save against this.
        if (record.hasField(QStringLiteral("修改版次"))) {
            bool ok = false;
            int version = record.text(QStringLiteral("修改版次")).trimmed().toInt(&ok);
            set(QStringLiteral("修改版次"), (ok ? version : 0) + 1);
        }
    }
}

void TfdCustomBaseClass::Grid1DataSave(Recordset &record)
{
    // Each line row gets the number currently in the field, so a renamed or just-generated number
    // reaches the lines too.
    record.setValue(FILEINFO->KeyFieldName, BillNumber());
}

void TfdCustomBaseClass::aSaveExecute()
{
    // An untouched new bill is refused. Mode 1 saves without the question; after success the bill
    // is reloaded, so snapshots, version and stored number match what was written.
    if (!m_modified && m_isNew) {
        ShowInfo(QStringLiteral("请录入单据数据"));
        return;
    }
    if (SaveBill(1) == 1)
        LoadBill(BillNumber());
}

// ---- deleting and leaving

bool TfdCustomBaseClass::DeleteFromDatabase()
{
    const QString key = FILEINFO->KeyFieldName;
    const QString stored = StoredNumber();
    // The lines go first, then the header row, both by the stored number.
    if (!DeleteLineRows())
        return false;
    return pool().ExecuteStatement(QStringLiteral("DELETE  FROM %1 WHERE %2=?").arg(FILEINFO->TableName, key), {stored});
}

void TfdCustomBaseClass::aDelExecute()
{
    // Refused in order: a bill that is not loaded, an audited one, a missing delete right, then
    // the user declining.
    if (m_isNew) {
        ShowInfo(QStringLiteral("请先调出需要删除的单据."));
        return;
    }
    if (chkCheck->isChecked()) {
        ShowInfo(QStringLiteral("此单已审核了,不能删除!"));
        return;
    }
    if (!HasRight(Permissions::Delete)) {
        ShowInfo(QStringLiteral("不具有删除本单的权限"));
        return;
    }
    if (AskQuestion(QStringLiteral("要删除这张单吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    // Taken before NewBill clears it, for the signal.
    const QString number = StoredNumber();
    // Rows, side effects and the log row go together or not at all.
    try {
        Transaction transaction(pool());
        // Returning here skips the commit, so the transaction's guard rolls back.
        if (!StoredBillUnchanged() || !DeleteFromDatabase() || !AfterDelete())
            return;
        WriteBillLog(QStringLiteral("信息"), 1);
        transaction.commit();
    } catch (const std::exception &e) {
        ShowInfo(QStringLiteral("执行失败,代码:") + ErrorText(e));
        return;
    }
    NewBill();
    m_isNew = true;
    emit billDeleted(number);
}

void TfdCustomBaseClass::aExitExecute()
{
    // Leaving with unsaved changes needs confirmation; nothing is saved either way.
    if (m_modified
        && AskQuestion(QStringLiteral("确实要不保存退出吗?"), QStringLiteral("提示"), 4) != DialogService::Yes)
        return;
    CloseForm(this);
}

// ---- number field and grid edits

void TfdCustomBaseClass::DanJiHaoExit()
{
    const QString number = BillNumber();
    // A new bill with a number, or a stored bill whose number changed, is looked up when the field
    // is left.
    const bool check = (m_isNew && !number.isEmpty()) || (!m_isNew && number != StoredNumber());
    if (!check)
        return;
    const QString f = DanJiHao->FieldName;
    if (RecordExists(pool(), QStringLiteral("SELECT %1 FROM %2 WHERE  %1=?").arg(f, FILEINFO->TableName), {number}))
        AskLoadExisting();
}

void TfdCustomBaseClass::AskLoadExisting()
{
    if (AskQuestion(QStringLiteral("单据号已经存在,要调入吗"), QStringLiteral("提示"), 4) == DialogService::Yes) {
        // Clearing m_modified first makes the SaveBill inside OpenBillNumber return 1 without
        // asking, so the form's edits are dropped. Declining empties the number field instead.
        m_modified = false;
        OpenBillNumber(BillNumber());
    } else {
        DanJiHao->clear();
    }
}

// ---- browsing

void TfdCustomBaseClass::aSearchExecute()
{
    panelSearch->SetCopyMode(false);
    panelSearch->cbxSelectDJ->SetText(BillNumber());
    panelSearch->ShowPopup();
}

void TfdCustomBaseClass::aLastExecute()
{
    panelSearch->cbxSelectDJ->SetText(StoredNumber());
    panelSearch->SetCopyMode(false);
    TCDGrid *grid = panelSearch->schGrid;
    // Moves one row down the search grid, starting from row 0 for a new bill. For example, current
    // row 3 loads the number in row 4. The last row or an empty cell does nothing, and a negative
    // NumberColumn falls back to 0.
    const int row = m_isNew ? 0 : grid->Row();
    if (row >= grid->RowCount() - 1)
        return;
    const int keyColumn = qMax(0, panelSearch->NumberColumn());
    const QString number = grid->Cells(keyColumn, row + 1);
    if (number.isEmpty())
        return;
    panelSearch->cbxSelectDJ->SetText(number);
    panelSearch->btnSelectedClick();
}

void TfdCustomBaseClass::aNextExecute()
{
    panelSearch->cbxSelectDJ->SetText(StoredNumber());
    panelSearch->SetCopyMode(false);
    if (m_isNew)
        return;
    TCDGrid *grid = panelSearch->schGrid;
    const int row = grid->Row();
    // Rows 2 and above load the row before; row 1 or below starts a new bill. A new bill does
    // nothing.
    if (row > 1) {
        panelSearch->cbxSelectDJ->SetText(grid->Cells(qMax(0, panelSearch->NumberColumn()), row - 1));
        panelSearch->btnSelectedClick();
    } else {
        aNewExecute();
    }
}

void TfdCustomBaseClass::aCopyFromExecute()
{
    // Copying is only allowed into a new bill. The popup opens in copy mode with an empty
    // selection, and SearchConfirmed routes the choice to CopyFrom.
    if (!m_isNew) {
        ShowInfo(QStringLiteral("不是新增状态,不允许从其它单据复制"));
        return;
    }
    panelSearch->SetCopyMode(true);
    panelSearch->Refresh();
    panelSearch->cbxSelectDJ->SetText(QString());
    panelSearch->ShowPopup();
}

void TfdCustomBaseClass::CopyFrom(const QString &number)
{
    // The snapshots and m_isNew are left alone, so the next save still takes the new-bill path.
    // m_loading is cleared even when the read fails.
    const bool read = ReadBill(number, false);
    m_loading = false;
    if (read)
        AfterLoad(number);
}

void TfdCustomBaseClass::SearchConfirmed(const QString &number)
{
    if (panelSearch->CopyMode()) {
        if (!number.isEmpty())
            CopyFrom(number);
        return;
    }
    // Browse mode asks about saving like OpenBillNumber, then loads; an unknown number leaves a
    // new bill.
    if (!number.isEmpty() && SaveBill(0) != 3) {
        NewBill();
        LoadBill(number);
        if (m_header.RowCount() == 0)
            m_isNew = true;
    }
}

void TfdCustomBaseClass::PrintCount()
{
    // Adds one to the print count, treating NULL as 0, for the number in the field; the result is
    // ignored.
    pool().ExecuteStatement(QStringLiteral("UPDATE %1 SET 打印次数=COALESCE(打印次数,0)+1 WHERE %2=?")
                                .arg(FILEINFO->TableName, FILEINFO->KeyFieldName),
                            {BillNumber()});
}
