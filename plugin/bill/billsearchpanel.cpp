/*
 * A tool window for finding a bill of the form. It holds a date range, a number combo and a
 * two-column list of bills. fill() loads the list and the combo from the same query, and
 * FillNewest, Refresh and SearchText each pass it their own SELECT on the form's table. Confirming
 * a bill, by "确定", a double-click, or Enter on a stored number, hands the combo text to the form's
 * SearchConfirmed; outside copy mode the panel then widens the range and selects the loaded bill's
 * row before it hides. Copy mode lasts for one confirmation only.
 */
#include "billsearchpanel.h"

#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "custombaseclass.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "gridhelpers.h"
#include "queryhelpers.h"
#include "reportgridfill.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TBillSearchPanel::TBillSearchPanel(TfdCustomBaseClass *form)
    : QWidget(form, Qt::Tool), m_form(form)
{
    setWindowTitle(QStringLiteral("查询单据"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);

    auto *range = new QGroupBox(QStringLiteral("日期范围"), this);
    auto *rangeLayout = new QHBoxLayout(range);
    dateFrom = new TCDBDateTimePicker(range);
    dateFrom->setObjectName(QStringLiteral("dateFrom"));
    dateTo = new TCDBDateTimePicker(range);
    dateTo->setObjectName(QStringLiteral("dateTo"));
    // Both pickers are watched, so leaving either one corrects the range through CheckDates.
    for (TCDBDateTimePicker *picker : {dateFrom, dateTo}) {
        picker->setCalendarPopup(true);
        picker->installEventFilter(this);
    }
    btnRefresh = new QPushButton(QStringLiteral("刷新(&F)"), range);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    rangeLayout->addWidget(dateFrom);
    rangeLayout->addWidget(new QLabel(QStringLiteral("至"), range));
    rangeLayout->addWidget(dateTo);
    rangeLayout->addWidget(btnRefresh);
    layout->addWidget(range);

    cbxSelectDJ = new TCDBInplaceGridComboBox(this);
    cbxSelectDJ->setObjectName(QStringLiteral("cbxSelectDJ"));
    cbxSelectDJ->SetColCount(2);
    // Any text may be typed: one that is no stored number searches by prefix.
    cbxSelectDJ->CanInput = true;
    // A chosen or typed number moves the list to its row.
    cbxSelectDJ->AutoNewText = true;
    cbxSelectDJ->installEventFilter(this);
    layout->addWidget(cbxSelectDJ);

    schGrid = new TCDGrid(this);
    schGrid->setObjectName(QStringLiteral("schGrid"));
    schGrid->SetColCount(2);
    schGrid->SetRowSelect(true);
    layout->addWidget(schGrid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSelected = new QPushButton(QStringLiteral("确定"), this);
    btnSelected->setObjectName(QStringLiteral("btnSelected"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnSelected);
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnSelected, &QPushButton::clicked, this, [this] { btnSelectedClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { ClosePopup(); });
    connect(schGrid, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        // Row 0 is the header row. A double-click copies the number cell of the clicked row into
        // the combo and confirms it.
        if (row < 1)
            return;
        cbxSelectDJ->SetText(schGrid->Cells(NumberColumn(), row));
        btnSelectedClick();
    });
    cbxSelectDJ->OnSetNewText = [this](TCDBInplaceGridComboBox *, const QString &text) {
        // A number that is not in the list leaves the current row unchanged.
        if (const int row = RowOfNumber(text); row > 0)
            schGrid->SetCurrent(NumberColumn(), row);
    };
    // The panel stays hidden until ShowPopup.
    hide();
}

QString TBillSearchPanel::numberField() const { return m_form->DanJiHao->FieldName; }

QString TBillSearchPanel::dateField() const { return m_form->Date1->FieldName; }

int TBillSearchPanel::NumberColumn() const { return 0; }

void TBillSearchPanel::ShowPopup()
{
    show();
    raise();
    activateWindow();
    cbxSelectDJ->setFocus(Qt::OtherFocusReason);
}

void TBillSearchPanel::ClosePopup()
{
    // Closing an already hidden panel does nothing, so a second close does not pull the focus away
    // again.
    if (!isVisible())
        return;
    hide();
    // The keyboard returns to the bill.
    m_form->window()->activateWindow();
    m_form->setFocus(Qt::OtherFocusReason);
}

void TBillSearchPanel::fill(const QString &sql, const QVariantList &values, bool keepBlankRows)
{
    TVXDataSetSpool &pool = m_form->pool();
    OpenIntoReportGrid(pool, sql, values, *schGrid, false, &m_form->params());
    schGrid->Columns(0).SetWidth(160);
    schGrid->Columns(1).SetWidth(180);
    try {
        // The combo is filled with the same SQL and two columns. A database failure here is only
        // shown as a message, and the list has been filled by then.
        FillLookupGrid(pool, sql, 2, *cbxSelectDJ, keepBlankRows, values);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("打开表失败,提示:") + e.message());
    }
}

void TBillSearchPanel::FillNewest()
{
    const QString table = m_form->FILEINFO->TableName;
    // Nothing is listed until the bill's table has been declared.
    if (table.isEmpty())
        return;
    // The dialect caps the result at 1000 rows. Rows are ordered newest date first, and by highest
    // number within a date.
    const QString sql = m_form->pool().dialect().limitRows(
        QStringLiteral("SELECT %1,%2 FROM %3 ORDER BY %2 DESC,%1 DESC").arg(numberField(), dateField(), table), 1000);
    fill(sql, {}, true);
}

void TBillSearchPanel::Refresh()
{
    const SqlDialect &dialect = m_form->pool().dialect();
    // Both ends of the range are inclusive, and the dialect formats them as bound values.
    fill(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %2>= ? AND %2<= ? ORDER BY %2 DESC,%1 DESC")
             .arg(numberField(), dateField(), m_form->FILEINFO->TableName),
         {dialect.dateTimeValue(dateFrom->DateTime()), dialect.dateTimeValue(dateTo->DateTime())}, true);
}

void TBillSearchPanel::SearchText(const QString &text)
{
    const QString table = m_form->FILEINFO->TableName;
    const QString key = m_form->FILEINFO->KeyFieldName;
    // An exact key match confirms at once without refilling the list. Otherwise the list shows
    // numbers that start with the text: "A12" lists A12, A120 and so on.
    if (RecordExists(m_form->pool(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(numberField(), table, key), {text})) {
        btnSelectedClick();
        return;
    }
    fill(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4 LIKE ? ORDER BY %2 DESC,%1 DESC").arg(numberField(), dateField(), table, key),
         {text + QLatin1Char('%')}, false);
}

void TBillSearchPanel::CheckDates()
{
    if (dateTo->DateTime() < dateFrom->DateTime())
        dateTo->SetDateTime(dateFrom->DateTime().addDays(1));
}

int TBillSearchPanel::RowOfNumber(const QString &number) const
{
    if (number.isEmpty())
        return 0;
    // The scan starts at row 1 to skip the header, and the first match wins.
    for (int r = 1; r < schGrid->RowCount(); ++r)
        if (schGrid->Cells(NumberColumn(), r) == number)
            return r;
    return 0;
}

void TBillSearchPanel::btnSelectedClick()
{
    const QString number = cbxSelectDJ->text().trimmed();
    // The mode is read before the form handles the number and is reset only at the end.
    const bool copy = m_copyMode;
    m_form->SearchConfirmed(number);
    if (!copy) {
        const QDateTime billDate = m_form->Date1->DateTime();
        // If the loaded bill is older than the start of the range, the range starts two days
        // before it and the list is refreshed. A bill of 03-10 with a range from 04-01 moves the
        // start to 03-08 00:00.
        if (billDate.isValid() && billDate.date().year() > 1995 && billDate < dateFrom->DateTime()) {
            dateFrom->SetDateTime(QDateTime(billDate.date().addDays(-2), QTime(0, 0)));
            CheckDates();
            Refresh();
        }
        // The list follows the number the form actually loaded, not the text that was typed.
        if (const int row = RowOfNumber(m_form->StoredNumber()); row > 0)
            schGrid->SetCurrent(NumberColumn(), row);
    }
    m_copyMode = false;
    ClosePopup();
}

void TBillSearchPanel::InsertNewest(const QString &number, const QDate &date)
{
    const int rows = schGrid->RowCount();
    // An empty list holds the header and one blank line: fill that one.
    const bool blank = rows == 2 && schGrid->Cells(0, 1).isEmpty() && schGrid->Cells(1, 1).isEmpty();
    // Rows are shifted down from the bottom so that row 1 is left free. With 3 rows, the grid
    // grows to 4, row 3 takes row 2, and row 2 takes row 1.
    if (!blank) {
        schGrid->SetRowCount(rows + 1);
        for (int r = rows; r > 1; --r)
            for (int c = 0; c < schGrid->ColCount(); ++c)
                schGrid->SetCells(c, r, schGrid->Cells(c, r - 1));
    } else if (rows < 2) {
        schGrid->SetRowCount(2);
    }
    for (int c = 0; c < schGrid->ColCount(); ++c) {
        const QString title = schGrid->Cells(c, 0);
        QString text;
        // The number column, or a column titled with the key field, gets the number; the date
        // column gets yyyy-MM-dd; every other cell is blanked.
        if (title.compare(m_form->FILEINFO->KeyFieldName, Qt::CaseInsensitive) == 0 || c == NumberColumn())
            text = number;
        else if (title.compare(dateField(), Qt::CaseInsensitive) == 0)
            text = date.toString(QStringLiteral("yyyy-MM-dd"));
        schGrid->SetCells(c, 1, text);
    }
}

bool TBillSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbxSelectDJ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // While the drop-down is open, Enter is left to the combo. Enter with empty text is
        // swallowed without a search.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !cbxSelectDJ->DroppedDown()) {
            const QString text = cbxSelectDJ->text().trimmed();
            if (!text.isEmpty())
                SearchText(text);
            return true;
        }
    } else if ((watched == dateFrom || watched == dateTo) && event->type() == QEvent::FocusOut) {
        // Leaving either picker repairs a reversed range before it is used.
        CheckDates();
    }
    return QWidget::eventFilter(watched, event);
}
