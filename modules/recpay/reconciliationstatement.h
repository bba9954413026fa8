#pragma once

#include "baobiaobaseclass.h"

#include <QDateTime>
#include <QVariantList>

class TCDBDateTimePicker;
class TCDBInplaceGridComboBox;

namespace recpay {

// What a reconciliation statement lists over a period: the goods movements of its partners that
// give rise to a receivable or a payable, returns with negative quantity and amount. The period is
// the accounting month of the year and month boxes, ending on a closing day that the concrete
// statement supplies. Nothing here writes.
class TfbDZBiaoBase : public TfbiaoBaseClass {
    Q_OBJECT
public:
    explicit TfbDZBiaoBase(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cYear;
    TCDBInplaceGridComboBox *cMonth;
    TCDBInplaceGridComboBox *cPartner;  // cGYS or cKH, by object name
    TCDBInplaceGridComboBox *cYJD;      // shown, never read
    TCDBInplaceGridComboBox *cQY;       // disabled
    TCDBInplaceGridComboBox *cBS;       // disabled
    TCDBDateTimePicker *dteFrom;
    TCDBDateTimePicker *dteTo;

    // Computes the period from the boxes and fills the grid. A year or month that is no whole
    // number (or a month outside 1 to 12) is refused with a message; the grid keeps its content.
    void RefreshData() override;

protected:
    // The partner box's caption ("供应商" / "客户") and its object name.
    void SetPartnerBox(const QString &caption, const QString &objectName);
    void FormCreated() override;

    // The closing day of the period for the partner in the box ("" = all partners).
    virtual int ClosingDay(const QString &partner) = 0;
    // The statement over the period [?, ?] (from, to bound in that order, then for each half of the
    // union); partner empty means all partners. values receives the bound values in order.
    virtual QString Statement(const QString &partner, const QVariant &from, const QVariant &to,
                              QVariantList &values) const = 0;
    // The lookup list of the partner box.
    virtual QString PartnerListStatement() const = 0;
    // After the grid has been filled.
    virtual void AfterFill() {}

private:
    QLabel *m_partnerLabel = nullptr;
};

// The goods movements of a statement: documents UNION ALL returns, each over the period
// "[date column]>=? AND ...<=?" that its text ends with and, when a partner is given, for that
// partner (partnerColumn of the alias A); ordered by `order`. values receives from, to (and the
// partner) for each half.
QString DocumentsAndReturns(const QString &documents, const QString &returns, const QString &partnerColumn,
                            const QString &partner, const QVariant &from, const QVariant &to, const QString &order,
                            QVariantList &values);

// The period boxes read as whole numbers; false (with the message shown) when they are not.
bool ReadPeriod(const QString &yearText, const QString &monthText, int &year, int &month);

} // namespace recpay
