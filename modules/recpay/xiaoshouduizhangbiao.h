#pragma once

#include "reconciliationstatement.h"

namespace recpay {

// The customer statement "销售往来对帐表": deliveries and sales returns of the period, which ends on
// the chosen customer's closing day (calendar month without a customer), with a totals row.
// Enter in a condition box runs the refresh.
class TfbXSDZBiao final : public TfbDZBiaoBase {
    Q_OBJECT
public:
    static constexpr int kFunction = 83;
    explicit TfbXSDZBiao(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cKH;

protected:
    void FormCreated() override;
    int ClosingDay(const QString &partner) override;
    QString Statement(const QString &partner, const QVariant &from, const QVariant &to,
                      QVariantList &values) const override;
    QString PartnerListStatement() const override;
    void AfterFill() override;
};

} // namespace recpay
