#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TestDatabase;

// Builders of the rows the tests store as they stand: partners, materials, bills of materials and
// bills. Each inserts the columns it was given (and no others) with bound values, on either engine,
// and fails the test when the database refuses the row.

// Columns and values of one row, in the order they were set; setting a column again replaces it.
class TableRow {
public:
    void set(const QString &column, const QVariant &value);
    // Sets every column of other in its order.
    void set(const TableRow &other);
    bool has(const QString &column) const { return m_columns.contains(column); }
    void insert(TestDatabase &db, const QString &table) const;

private:
    QStringList m_columns;
    QVariantList m_values;
};

// A customer (XSKHB) or a supplier (CGGYSB):
//   PartnerBuilder(db).customer("甲公司").code("C01").currency("RMB").prepaid(0).insert();
class PartnerBuilder {
public:
    explicit PartnerBuilder(TestDatabase &db) : m_db(db) {}

    PartnerBuilder &customer(const QString &name);
    PartnerBuilder &supplier(const QString &name);
    // 客户代码 / 供应商代码; an empty code is stored as NULL.
    PartnerBuilder &code(const QString &code);
    // 预收款 / 预付款 (a null QVariant stores NULL).
    PartnerBuilder &prepaid(const QVariant &amount);
    PartnerBuilder &currency(const QString &currency) { return set(QStringLiteral("币种"), currency); }
    PartnerBuilder &region(const QString &region) { return set(QStringLiteral("区域"), region); }
    // 月结日期 (a null QVariant stores NULL).
    PartnerBuilder &closingDay(const QVariant &day) { return set(QStringLiteral("月结日期"), day); }
    PartnerBuilder &contact(const QString &contact) { return set(QStringLiteral("联系人"), contact); }
    PartnerBuilder &phone(const QString &phone) { return set(QStringLiteral("电话"), phone); }
    PartnerBuilder &address(const QString &address) { return set(QStringLiteral("地址"), address); }
    PartnerBuilder &set(const QString &column, const QVariant &value);
    void insert();

private:
    TestDatabase &m_db;
    bool m_supplier = false;
    QString m_name;
    QVariant m_code;
    QVariant m_prepaid;
    bool m_hasCode = false;
    bool m_hasPrepaid = false;
    TableRow m_row;
};

// A material (SPMCB); its name is "<code> 品名" unless given:
//   MaterialBuilder(db, "M1").name("钢带").type("原材料").unit("kg").insert();
class MaterialBuilder {
public:
    MaterialBuilder(TestDatabase &db, const QString &code);

    MaterialBuilder &name(const QString &name) { return set(QStringLiteral("品名规格"), name); }
    // 成品, 半成品, 原材料, 虚拟件, 工具 …
    MaterialBuilder &type(const QString &type) { return set(QStringLiteral("类型"), type); }
    MaterialBuilder &unit(const QString &unit) { return set(QStringLiteral("计量单位"), unit); }
    MaterialBuilder &cost(const QVariant &price) { return set(QStringLiteral("成本价"), price); }
    MaterialBuilder &leadDays(int days) { return set(QStringLiteral("完成周期"), days); }
    MaterialBuilder &set(const QString &column, const QVariant &value);
    void insert();

private:
    TestDatabase &m_db;
    TableRow m_row;
};

// A bill of materials of a product (BOMDB with its BOMDB_ITEM lines); numbered "B<product>" unless
// given, not the product's default unless preferred:
//   BomBuilder(db, "P1").number("B1").preferred().line("M1", 2).line("M2", 1, 4).insert();
class BomBuilder {
public:
    BomBuilder(TestDatabase &db, const QString &product);

    BomBuilder &number(const QString &number);
    BomBuilder &preferred(bool preferred = true);
    // A component with its usage per base quantity of the product (a null base stores NULL).
    BomBuilder &line(const QString &component, double usage, const QVariant &base = 1.0);
    void insert();

private:
    TestDatabase &m_db;
    QString m_number;
    TableRow m_row;
    QList<TableRow> m_lines;
};

// The kinds of bills the tests store: the table of the header, its number, time and partner
// columns, and the line table.
enum class BillKind {
    SalesDelivery,       // XSPTB
    SalesReturn,         // XSTHB
    PurchaseReceiving,   // CGKDB
    PurchaseReturn,      // CGTHB
    Receipt,             // XSSKB
    Payment,             // CGFKB
    OutsrcOrder,         // WWDDB: product lines WWDDB_ITEM, material lines WWDDB_YLB
    OutsrcIssue,         // WWLLB
    OutsrcReturn,        // WWTLB
    OutsrcReceipt,       // WWRKB
    OutsrcInspection,    // WWJNB
};

// One line of a bill: the material (or product) code and its columns.
class BillLine {
public:
    BillLine() = default;
    explicit BillLine(const QString &code) : m_code(code) {}

    BillLine &name(const QString &name) { return set(QStringLiteral("品名规格"), name); }
    BillLine &unit(const QString &unit) { return set(QStringLiteral("单位"), unit); }
    BillLine &qty(const QVariant &qty) { return set(QStringLiteral("数量"), qty); }
    BillLine &price(const QVariant &price) { return set(QStringLiteral("单价"), price); }
    BillLine &amount(const QVariant &amount) { return set(QStringLiteral("金额"), amount); }
    BillLine &set(const QString &column, const QVariant &value)
    {
        m_row.set(column, value);
        return *this;
    }

private:
    friend class BillBuilder;
    QString m_code;
    TableRow m_row;
};

// A bill with its lines:
//   BillBuilder(db, BillKind::OutsrcIssue).number("WL01").time("2026-03-03 09:00:00").partner("甲加工厂")
//       .order("WD01").line(BillLine("M1").name("钢带").unit("kg").qty(5)).insert();
class BillBuilder {
public:
    BillBuilder(TestDatabase &db, BillKind kind);

    BillBuilder &number(const QString &number);
    // The bill's time as stored ("yyyy-MM-dd hh:mm:ss"), or a day at midnight.
    BillBuilder &time(const QString &time);
    BillBuilder &day(const QDate &day);
    // The customer, supplier or processing firm.
    BillBuilder &partner(const QString &partner);
    // 币别 (币种 on receipts and payments) and, where the bill keeps one, 汇率.
    BillBuilder &currency(const QString &currency, const QVariant &rate = QVariant());
    // 原币金额 of a delivery, receiving or return.
    BillBuilder &amount(const QVariant &amount) { return set(QStringLiteral("原币金额"), amount); }
    // What is settled of it so far: 已收款, 已付款 or 已退款.
    BillBuilder &settled(const QVariant &amount);
    // 立帐方式: 单张立帐, 月结立帐 …
    BillBuilder &settlement(const QString &rule) { return set(QStringLiteral("立帐方式"), rule); }
    // The cash and bank parts of a receipt or payment with their accounts (none given: left NULL).
    BillBuilder &cash(const QVariant &amount, const QString &account = {});
    BillBuilder &bank(const QVariant &amount, const QString &account = {});
    // The outsourcing order an issue, return, receipt or inspection belongs to.
    BillBuilder &order(const QString &order) { return set(QStringLiteral("外发订单号"), order); }
    BillBuilder &set(const QString &column, const QVariant &value);

    // A line of the (first) line table; on an outsourcing order a product line.
    BillBuilder &line(const BillLine &line);
    // A material line of an outsourcing order (WWDDB_YLB).
    BillBuilder &materialLine(const BillLine &line);
    // A line of a receipt or payment: the document it settles, that document's day, the amount and
    // the document's kind (出货, 入库, 退货 …).
    BillBuilder &settles(const QString &document, const QString &day, const QVariant &amount, const QString &mark);

    void insert();

    struct Kind;

private:
    TestDatabase &m_db;
    const Kind &m_kind;
    QString m_number;
    TableRow m_head;
    QList<QPair<QString, TableRow>> m_lines;  // table, row
};
