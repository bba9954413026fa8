#pragma once

#include "custombaseclass.h"
#include "money.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;
class QToolButton;
class TCDBEdit;
class TCDBInplaceGridComboBox;
class TVXDataSetSpool;

namespace recpay {

// Adds (sign '+') or subtracts (sign '-') an amount to the balance of a settlement account in a
// currency (ZHJEB), creating the account's row at 0 first. An empty account or currency changes
// nothing and succeeds. The stored balance is rounded to four decimals.
bool UpdateAccountBalance(TVXDataSetSpool &pool, const QString &account, const QString &currency,
                          const QString &amountText, QChar sign);

// A rate as it multiplies: 0 or empty counts as 1.
long double RateOf(const QString &text);
// An amount as the bill's boxes and cells show it (FormatAmount with 2 decimals).
QString Cell2(Money m);

// What tells a receipt from a payment: the partner, its documents and the captions and messages.
struct RecPaySide {
    int function = 0;
    QString billName, table, key, itemTable, dateField;
    // Partner: header field, master table, its name, code and prepayment columns.
    QString partnerField, partnerTable, partnerName, partnerCode, prepayColumn;
    // Header fields of prepayment used and of the excess, the excess choices.
    QString prepayField, excessModeField, excessField, toPrepay, toSurplus;
    // Open documents: table, number, date, partner column, settled column and their kind.
    QString docTable, docKey, docDate, docPartner, docSettled, docKind;
    // Returns: table, number, date, partner column, refunded column (kind "退货").
    QString retTable, retKey, retDate, retPartner, retRefunded;
    QString docClass, retClass, partnerListClass;
    // Messages and captions.
    QString partnerMissing, noOpenDocuments, excessUnplaced, partnerWord, prepayWord;
    QString prepayCaption, totalCaption, excessCaption, prepayUsedCaption, excessModeCaption;
    bool checkCurrency = true;   // refuse a bill without currency
    bool focusOnRefusal = true;  // a refused save focuses the box to fill
    int accountSign = 1;        // +1: cash and bank grow on save; -1: they shrink
};

// The receipt/payment bill: a partner, amounts in cash, bank and notes in the bill's currency,
// prepayment used and discount in local currency, and one line per document the money settles.
// Saving moves the settled amounts of the documents, the partner's prepayment and the accounts'
// balances inside the save transaction; a re-save first reverses the bill as it was loaded.
class TfdRecPayBill : public TfdCustomBaseClass {
    Q_OBJECT
public:
    TfdRecPayBill(const RecPaySide &side, QWidget *parent);

    const RecPaySide &Side() const { return m_side; }

    // ---- header controls
    TCDBInplaceGridComboBox *cKH;  // partner
    TCDBEdit *edtXJ;
    TCDBInplaceGridComboBox *cbxXJZH;
    TCDBEdit *edtYC;
    TCDBInplaceGridComboBox *cbxYCZH;
    TCDBEdit *edtPJ;
    TCDBEdit *edtYS;
    TCDBEdit *edtZR;
    TCDBInplaceGridComboBox *cbxBZ;
    TCDBEdit *eHL;
    TCDBInplaceGridComboBox *cbxMakeCS;
    TCDBEdit *edtCS;
    TCDBEdit *edtSumJE;
    TCDBEdit *edtSumCZ;
    QToolButton *btnCZ;  // down: the offset runs in bill currency
    QCheckBox *chkYSK;   // pure prepayment
    QCheckBox *chkAutoCZ;
    QAction *aChongZhang;
    QLabel *lblPartnerState;  // status line: the partner's open total and prepayment

    // Grid columns.
    int colDoc = 0, colDate = 1, colAmount = 2, colCurrency = 3, colRate = 4, colSettled = 5, colThis = 6,
        colOpen = 7, colRemark = 8, colKind = 9;

    bool OffsetPending() const { return m_offsetPending; }

    // ---- own operations
    Money LocalTotal();
    Money BillCurrencyTotal();
    void RecalcTotals();
    void OffsetOpenDocuments(bool localMode);
    void OffsetRefundableDocuments(bool localMode);
    void aChongZhangExecute();

    // ---- hooks
    int ValidateBill() override;
    bool AfterSave() override;
    bool AfterDelete() override;
    void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row) override;
    void AfterLoad(const QString &number) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edtXJChange();
    void edtYSChange();
    void edtYSDblClick();
    void cKHSetNewText();
    void cKHDblClick();
    void cbxBZSetNewText();
    void chkYSKClick();
    void Grid1CellDblClick(int column, int row);
    void ShowPartnerState();
    // The totals boxes and the excess for an offset total in local currency.
    void ShowTotals(Money offset);
    void LookupLine(int row);
    long double BillRate();
    Money PartnerPrepayment();
    // The partner's prepayment this bill may use: its balance, plus what the stored bill used,
    // less the excess the stored bill added to it.
    Money AvailablePrepayment();
    // Notes what a line settles on its document, to apply (sign +1) or reverse (-1).
    bool MoveLine(const QString &kind, const QString &number, Money amount, int sign);
    // What the bill as last loaded settles, by kind + '\x1f' + document number, when it was
    // stored for this partner.
    QMap<QString, Money> LoadedOffsets(const QString &partner) const;
    // Writes the noted net moves to the documents.
    bool WriteDocumentMoves();
    // The effects of the bill as it was last loaded, reversed.
    bool ReverseLoaded();
    // After the moves of a save or delete: every document moved lies between 0 and its amount;
    // otherwise names the first one and refuses.
    bool TouchedDocumentsInRange(bool deleting);
    // Notes a move of a partner's prepayment, or of an account's balance (sign '+' or '-').
    void MovePrepayment(const QString &partner, Money amount);
    void MoveAccount(const QString &account, const QString &currency, const QString &amountText, QChar sign);
    // Writes every noted net move: prepayments, documents, returns, accounts, each by key order,
    // so that stations saving at once take their row locks in one order and cannot deadlock.
    bool WriteMoves();
    void ClearMoves();
    void FillDocumentLine(int row, const QString &kind, const QString &number);

    RecPaySide m_side;
    bool m_offsetPending = false;
    bool m_filling = false;  // an offset run fills the lines
    QMap<QString, Money> m_touched[2];  // net moves by document number: [0] documents, [1] returns
    QMap<QString, Money> m_prepayMoves;                  // by partner
    QMap<QPair<QString, QString>, Money> m_accountMoves;  // by account and currency
};

} // namespace recpay
