#pragma once

#include "baobiaobaseclass2.h"

class TCDBDateTimePicker;

// The base of every bill list: the lines of one kind of bill over a date range (the current
// month at first), from which the bills are opened. A concrete list names its table or view and
// key column in FILEINFO, its columns in Grid1, the date column of For1 and To1 (FieldName) and
// the bill form class it opens (BillClassName).
class TfbillbiaoBaseClass : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    explicit TfbillbiaoBaseClass(QWidget *parent = nullptr);

    TCDBDateTimePicker *For1;  // 起始时间, Hint ">="
    TCDBDateTimePicker *To1;   // Hint "<="
    QAction *aAdd;
    QAction *aEdit;
    QString BillClassName;

    // The key column's value in the current line; empty on a total row, without a current line or
    // without a column titled FILEINFO's KeyFieldName.
    QString GetCurrentKey() const;
    // Opens the bill form class with the bill of that number (an empty bill for an empty key).
    void OpenDocument(const QString &key) override;
    void RefreshData() override;

protected:
    void FormCreated() override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
