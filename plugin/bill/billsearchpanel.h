#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QPushButton;
class TCDBDateTimePicker;
class TCDBInplaceGridComboBox;
class TCDGrid;
class TfdCustomBaseClass;

// The search panel of a bill form ("查询单据"): a date range with "刷新(&F)", the number combo
// cbxSelectDJ, the list schGrid (number and date, newest first; bills of one date by number,
// highest first, so that 前单/后单 step the same way on every engine) and "确定"/"退出". "确定"
// loads the chosen bill, or in copy mode copies it into the new bill.
class TBillSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBillSearchPanel(TfdCustomBaseClass *form);

    TCDBDateTimePicker *dateFrom;
    TCDBDateTimePicker *dateTo;
    QPushButton *btnRefresh;
    TCDBInplaceGridComboBox *cbxSelectDJ;
    TCDGrid *schGrid;
    QPushButton *btnSelected;
    QPushButton *btnExit;

    // Shows the panel as a popup over the form with the focus in the combo.
    void ShowPopup();
    void ClosePopup();
    bool CopyMode() const { return m_copyMode; }
    void SetCopyMode(bool copy) { m_copyMode = copy; }

    // The newest 1000 bills into the list and the combo.
    void FillNewest();
    // "刷新(&F)": the bills of the date range.
    void Refresh();
    // Enter in the combo: the number itself when stored, else a prefix search.
    void SearchText(const QString &text);
    // dateTo before dateFrom becomes dateFrom + 1 day.
    void CheckDates();
    // "确定".
    void btnSelectedClick();
    // Current row of the list that holds number in its first cell; 0 when none.
    int RowOfNumber(const QString &number) const;
    // The list column of the bill number (0 unless the columns were rearranged).
    int NumberColumn() const;
    // Adds a just-saved bill at the top of the list.
    void InsertNewest(const QString &number, const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &sql, const QVariantList &values, bool keepBlankRows);
    QString numberField() const;
    QString dateField() const;

    TfdCustomBaseClass *m_form;
    bool m_copyMode = false;
};
