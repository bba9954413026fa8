#pragma once

#include "demotypes.h"

#include <QList>
#include <QPair>
#include <QString>

// The fixed part of the demo company: a small hardware factory that buys strip steel, zinc and
// small parts, has stamping, die-casting, plating and assembly done by outside processors, and
// sells hinges, drawer slides, handles and cabinet locks.

struct DemoMaterial {
    QString code;
    QString name;
    QString type;       // 成品, 半成品, 原材料, 虚拟件, 工具 (lent to processing firms)
    QString unit;
    QString warehouse;  // where it is stocked
    Price4 price;       // purchase price of bought items, sale price of products, cost of the rest
    QString supplierRole;  // role of the supplier that sells it ("" when made or sold)
    int leadDays;
    Milli lot;          // purchase lot
};

struct DemoBomLine {
    QString component;
    double usage;
    double base;
};

struct DemoBom {
    QString number;
    QString product;
    QString purpose;
    QString version;
    bool isDefault;
    QList<DemoBomLine> lines;
};

// One product of a processing stage and what goes into one unit of it (thousandths).
struct DemoProcessStep {
    QString product;
    QList<QPair<QString, Milli>> inputs;
    Price4 fee;  // processing price per unit
};

// An outsourced processing stage: the firm of the given role makes its products from their inputs.
struct DemoProcess {
    QString role;
    QString name;
    int orderDay;
    int receiptDay;
    QList<DemoProcessStep> steps;
};

struct DemoPartner {
    QString name;
    QString code;
    QString region;
    QString contact;
    QString phone;
    QString fax;
    QString address;
    QString currency;  // currency symbol
    int closingDay;    // 月结日期
    int terms;         // days until a document is paid
    QString role;      // suppliers: what they sell or process
    QString salesman;
};

struct DemoCurrency {
    QString name;
    QString symbol;
    Price4 rate;
    bool base;
};

const QList<DemoMaterial> &DemoMaterials();
const DemoMaterial &DemoMaterialByCode(const QString &code);
const QList<DemoBom> &DemoBoms();
// Processing stages in the order they run within a month.
const QList<DemoProcess> &DemoProcesses();
const QList<DemoCurrency> &DemoCurrencies();
Price4 DemoRate(const QString &symbol);
// Monthly demand of each finished product at scale 1.
const QList<QPair<QString, Milli>> &DemoMonthlyDemand();

// Customers and suppliers of one copy of the company (copy 0 is the hand-written set; further
// copies, made for larger volumes, get generated names that never repeat).
QList<DemoPartner> DemoCustomers(int copy);
QList<DemoPartner> DemoSuppliers(int copy);
