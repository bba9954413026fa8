#pragma once

#include "custombaseclass.h"

class TCDBDateTimePicker;
class TCDBEdit;
class TCDBInplaceGridComboBox;

namespace recpay {

// The notes-receivable bill (应收票据): one note received from a customer, with its currency and
// rate, its customer, face amount and local amount, and the history of its states in the lines.
// It moves no balance; only its own rows in YSPJB and YSPJB_ITEM are written.
class TfdYSPJ : public TfdCustomBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 12;

    explicit TfdYSPJ(QWidget *parent = nullptr);

    // Header controls, in the order of the header area.
    TCDBInplaceGridComboBox *cbxBZ;      // 币别, code and name from STBZB
    TCDBEdit *edtHL;                     // 汇率, filled from the currency
    TCDBInplaceGridComboBox *cbxPB;      // 票别
    TCDBInplaceGridComboBox *cbxPJCK;    // 票据初况
    TCDBInplaceGridComboBox *cbxKHCode;  // 客户代码, code and name from XSKHB
    TCDBEdit *edtKHName;                 // 客户名称, filled from the code
    TCDBEdit *edtYBJE;                   // 票面金额, in the note's currency
    TCDBEdit *edtBBJE;                   // 本币金额 = 票面金额 × 汇率, read-only
    TCDBEdit *edtDFZH;                   // 对方帐号
    TCDBEdit *edtDFYH;                   // 对方银行
    TCDBDateTimePicker *dateDQ;          // 到期日期
    TCDBEdit *edtSKZH;                   // 收款帐户
    TCDBEdit *edtSKDH;                   // 收款单号, read-only
    TCDBEdit *edtPK;                     // 票况, the current state (hidden)

    // History columns of the lines.
    int colPK = 0;
    int colBDRQ = 1;
    int colBDR = 2;
    int colBZ = 3;

    // A new note: the framework's clearing, then history line 1 "收票" today by the operator, the
    // current state "收票" and the due date now.
    void ClearForNew() override;
    // The face amount and the rate must be numbers, and their product an amount in range.
    int ValidateBill() override;

    // Reactions of the header (none while a bill is being loaded).
    void cbxBZChange();
    void cbxKHCodeChange();
    void edtYBJEChange();
};

} // namespace recpay
