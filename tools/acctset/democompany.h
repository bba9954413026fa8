#pragma once

#include "democatalog.h"
#include "demotypes.h"
#include "demowriter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

// A receivable or payable document as the settlement sees it.
struct DemoDocument {
    QString number;
    QDate date;
    QString kind;      // 出货, 退货 (customers); 采入, 退货 (suppliers)
    Cents amount = 0;  // document amount in its currency, positive
    Cents settled = 0;
    QString currency;
    Price4 rate = 10000;
    Cents open() const { return amount - settled; }
};

struct DemoPartnerBook {
    DemoPartner partner;
    Cents prepaid = 0;  // prepayment balance in local currency
    QList<DemoDocument> documents;
};

// What every copy of the company adds up to: stock per material and balance per account and
// currency ("account|currency").
struct DemoTotals {
    QMap<QString, Milli> stock;
    QMap<QString, Cents> balances;
    QMap<QString, Cents> openingBalances;
};

// One copy of the demo company running through its months: buying, outsourced processing,
// selling, receiving and paying money. Every bill it makes is written at once; balances and
// settled amounts are kept in step with the bills.
class DemoCompany {
public:
    DemoCompany(DemoWriter &writer, BillNumbers &numbers, DemoTotals &totals, int copy, const QDate &start,
                const QDate &today);

    void run();

private:
    // Month driver (democompany.cpp)
    QDate day(const QDate &month, int dayOfMonth) const;
    bool isCurrentMonth(const QDate &month) const;
    bool isAudited(const QDate &date) const;  // bills before last month are audited
    QString stamp(const QDate &date, int hour) const;
    DemoRow framework(const QDate &date, const QString &clerk, bool audited) const;
    void move(const QString &code, Milli quantity);
    void book(const QString &account, const QString &currency, Cents amount);
    DemoPartnerBook &supplierByRole(const QString &role);
    void finish();

    // Purchasing and outsourced processing (demoproduction.cpp)
    void produce(const QDate &month);
    QMap<QString, Milli> planProcesses(QMap<QString, QMap<QString, Milli>> *plan);
    void purchase(const QDate &month, const QMap<QString, Milli> &rawNeeds);
    void purchaseReturn(DemoPartnerBook &supplier, const QString &receipt, const QString &code, Milli received,
                        Price4 price, const QDate &date);
    void outsource(const QDate &month, const DemoProcess &process, const QMap<QString, Milli> &quantities);
    void lendTools(const QDate &month);
    void orderNotYetIssued(const QDate &month);

    // Deliveries and returns (demosales.cpp)
    void sell(const QDate &month);
    void salesReturn(DemoPartnerBook &customer, const DemoDocument &delivery, const QString &product, Milli quantity,
                     Price4 price, const QDate &date);

    // Receipts, payments and notes (demosettlement.cpp)
    void collect(const QDate &date);
    void pay(const QDate &date);
    void prepayments(const QDate &date);
    void writeNote(const DemoPartnerBook &customer, const QString &receipt, Cents amount, const QDate &date);

    // Monthly statements and partner rows (demostatements.cpp)
    void writeStatements();
    void writePartners();

    DemoWriter &m_w;
    BillNumbers &m_numbers;
    DemoTotals &m_totals;
    int m_copy;
    QDate m_start;
    QDate m_today;
    QRandomGenerator m_rng;
    QList<DemoPartnerBook> m_customers;
    QList<DemoPartnerBook> m_suppliers;
    QMap<QString, Milli> m_stock;
    QMap<QString, Cents> m_balances;
};
