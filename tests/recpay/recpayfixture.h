#pragma once

#include "billfixture.h"
#include "caifukuandan.h"
#include "money.h"
#include "rowbuilders.h"
#include "xiaoshoukuandan.h"

// The bill-form fixture with the receipt and payment bills registered and a small demo account
// set: currencies, a cash and a bank account, customers and suppliers with open documents.
class RecPayTest : public BillFormTest {
protected:
    void SetUp() override;

    recpay::TfdXSKD *openReceipt(const QString &number = {});
    recpay::TfdCFKD *openPayment(const QString &number = {});

    // A delivery (or receiving) open by the single-document rule.
    void addDocument(const QString &table, const QString &key, const QString &dateField, const QString &partnerField,
                     const QString &settledField, const QString &number, const QString &date, const QString &partner,
                     const QString &amount, const QString &settled = QStringLiteral("0"),
                     const QString &currency = QStringLiteral("RMB"), const QString &rate = QStringLiteral("1"));
    void addDelivery(const QString &number, const QString &date, const QString &customer, const QString &amount,
                     const QString &settled = QStringLiteral("0"));
    void addSalesReturn(const QString &number, const QString &date, const QString &customer, const QString &amount,
                        const QString &refunded = QStringLiteral("0"));
    void addReceiving(const QString &number, const QString &date, const QString &supplier, const QString &amount,
                      const QString &settled = QStringLiteral("0"));

    // ---- operator sessions
    // Chooses the partner, types the cash amount and its account.
    void fillCash(recpay::TfdRecPayBill *form, const QString &partner, const QString &cash, const QString &account);
    void offset(recpay::TfdRecPayBill *form) { press(form, form->aChongZhang); }
    void save(recpay::TfdRecPayBill *form) { press(form, form->aSave); }
    // The grid's lines as "number=amount this bill settles".
    QStringList lines(recpay::TfdRecPayBill *form);

    Money money(const QString &sql, const QVariantList &values = {}) { return Money::parse(scalar(sql, values)); }
    Money settled(const QString &delivery)
    {
        return money(QStringLiteral("SELECT 已收款 FROM XSPTB WHERE 出货单号=?"), {delivery});
    }
    Money prepayment(const QString &customer)
    {
        return money(QStringLiteral("SELECT 预收款 FROM XSKHB WHERE 客户名=?"), {customer});
    }
    Money balance(const QString &account, const QString &currency = QStringLiteral("RMB"))
    {
        return money(QStringLiteral("SELECT 金额 FROM ZHJEB WHERE 帐户名=? AND 币别=?"), {account, currency});
    }
    // The ledger as the stored receipts imply it: for every delivery its settled amount equals
    // what the stored lines put on it.
    void expectDeliveriesMatchReceipts();
};

inline Money M(const char *text) { return Money::parse(QString::fromUtf8(text)); }
