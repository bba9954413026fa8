#pragma once

#include "baobiaobaseclass.h"

class TCDBInplaceGridComboBox;

namespace recpay {

// The account balance list "结算帐户余额": ZHJEB by account type and currency. Its "清空空值" button
// deletes the balance rows that say nothing (zero amount, empty account or currency).
class TfbZHJEBiao final : public TfbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 20;
    explicit TfbZHJEBiao(QWidget *parent = nullptr);

    TCDBInplaceGridComboBox *cType;
    TCDBInplaceGridComboBox *cBB;

    void RefreshData() override;
    // Deletes the empty balance rows in one transaction, tells how many went, then refreshes.
    // The number deleted; -1 when the delete failed or the operator lacks the delete right of the
    // function (its message shown, nothing deleted).
    int ClearEmptyBalances();

protected:
    // The clean-up button takes the delete right, not the column setup whose place it has.
    void FormCreated() override;
};

} // namespace recpay
