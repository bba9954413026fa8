#pragma once

#include "reconciliationstatement.h"

namespace recpay {

// The supplier statement "采购往来对帐表": purchase receipts and returns of the period, which ends
// on the company's closing day (kjday).
class TfbCGDZBiao final : public TfbDZBiaoBase {
    Q_OBJECT
public:
    static constexpr int kFunction = 81;
    explicit TfbCGDZBiao(QWidget *parent = nullptr);
    TCDBInplaceGridComboBox *cGYS;

protected:
    int ClosingDay(const QString &partner) override;
    QString Statement(const QString &partner, const QVariant &from, const QVariant &to,
                      QVariantList &values) const override;
    QString PartnerListStatement() const override;
};

} // namespace recpay
