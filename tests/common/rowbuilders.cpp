/*
 * Turns test data into parameterised INSERTs. TableRow keeps columns and values in parallel lists,
 * in the order they were first set, and writes them as one INSERT through TestDatabase::exec. The
 * partner, material and BOM builders collect columns into a TableRow and insert them into fixed
 * tables. BillBuilder looks up a Kind record of table and column names for its BillKind, inserts
 * the header and then each line, putting the bill number into the key column of every line.
 * Nothing is written until insert(); a call a kind does not support reports ADD_FAILURE and leaves
 * the row unchanged.
 */
#include "rowbuilders.h"

#include "testdatabase.h"

#include <gtest/gtest.h>

void TableRow::set(const QString &column, const QVariant &value)
{
    // Linear search. A column set again keeps its first position and only its value changes: set
    // A=1, B=2, then A=3 gives columns A,B with values 3,2.
    const qsizetype at = m_columns.indexOf(column);
    if (at >= 0) {
        m_values[at] = value;
        return;
    }
    m_columns << column;
    m_values << value;
}

void TableRow::set(const TableRow &other)
{
    // Goes through the single-column set, so columns of other that already exist here are
    // overwritten in place and new ones are appended.
    for (qsizetype i = 0; i < other.m_columns.size(); ++i)
        set(other.m_columns[i], other.m_values[i]);
}

void TableRow::insert(TestDatabase &db, const QString &table) const
{
    QStringList marks;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names are spliced into the text; only the values are bound, by position,
    // one ? per column in m_columns order.
    db.exec(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, m_columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            m_values);
}

// ---- partners

PartnerBuilder &PartnerBuilder::customer(const QString &name)
{
    m_supplier = false;
    m_name = name;
    return *this;
}

PartnerBuilder &PartnerBuilder::supplier(const QString &name)
{
    m_supplier = true;
    m_name = name;
    return *this;
}

PartnerBuilder &PartnerBuilder::code(const QString &code)
{
    // An empty code becomes a null QVariant, which stores NULL. m_hasCode records separately that
    // the column was asked for at all.
    m_code = code.isEmpty() ? QVariant() : QVariant(code);
    m_hasCode = true;
    return *this;
}

PartnerBuilder &PartnerBuilder::prepaid(const QVariant &amount)
{
    m_prepaid = amount;
    m_hasPrepaid = true;
    return *this;
}

PartnerBuilder &PartnerBuilder::set(const QString &column, const QVariant &value)
{
    m_row.set(column, value);
    return *this;
}

void PartnerBuilder::insert()
{
    if (m_name.isEmpty()) {
        ADD_FAILURE() << "a partner needs a name: customer(name) or supplier(name)";
        return;
    }
    // The name and code first, then the other columns as given, the prepayment last.
    TableRow row;
    // m_supplier picks both the column names and the table, so whichever of customer() or
    // supplier() ran last decides them all.
    row.set(m_supplier ? QStringLiteral("供应商名") : QStringLiteral("客户名"), m_name);
    if (m_hasCode)
        row.set(m_supplier ? QStringLiteral("供应商代码") : QStringLiteral("客户代码"), m_code);
    // If set() also named the name or code column, its later value replaces the one written above,
    // keeping that column's position.
    row.set(m_row);
    if (m_hasPrepaid)
        row.set(m_supplier ? QStringLiteral("预付款") : QStringLiteral("预收款"), m_prepaid);
    row.insert(m_db, m_supplier ? QStringLiteral("CGGYSB") : QStringLiteral("XSKHB"));
}

// ---- materials

MaterialBuilder::MaterialBuilder(TestDatabase &db, const QString &code) : m_db(db)
{
    // The default name is the code plus a fixed suffix. name() or set() replaces it in place.
    m_row.set(QStringLiteral("物料编号"), code);
    m_row.set(QStringLiteral("品名规格"), code + QStringLiteral(" 品名"));
}

MaterialBuilder &MaterialBuilder::set(const QString &column, const QVariant &value)
{
    m_row.set(column, value);
    return *this;
}

void MaterialBuilder::insert() { m_row.insert(m_db, QStringLiteral("SPMCB")); }

// ---- bills of materials

BomBuilder::BomBuilder(TestDatabase &db, const QString &product) : m_db(db), m_number(QStringLiteral("B") + product)
{
    // The number defaults to "B" followed by the product, so product P1 gives BP1. The header
    // starts with 默认使用 at 0.
    m_row.set(QStringLiteral("编号"), m_number);
    m_row.set(QStringLiteral("产品编号"), product);
    m_row.set(QStringLiteral("默认使用"), 0);
}

BomBuilder &BomBuilder::number(const QString &number)
{
    // m_number is kept apart from the row because insert() copies it into every line's key column,
    // so the two must change together.
    m_number = number;
    m_row.set(QStringLiteral("编号"), number);
    return *this;
}

BomBuilder &BomBuilder::preferred(bool preferred)
{
    m_row.set(QStringLiteral("默认使用"), preferred ? 1 : 0);
    return *this;
}

BomBuilder &BomBuilder::line(const QString &component, double usage, const QVariant &base)
{
    TableRow l;
    l.set(QStringLiteral("子件编号"), component);
    l.set(QStringLiteral("用量"), usage);
    l.set(QStringLiteral("基数"), base);
    m_lines << l;
    return *this;
}

void BomBuilder::insert()
{
    // The header goes in before its lines. Each line row starts with the number, then the
    // component, usage and base.
    m_row.insert(m_db, QStringLiteral("BOMDB"));
    for (const TableRow &l : std::as_const(m_lines)) {
        TableRow row;
        row.set(QStringLiteral("编号"), m_number);
        row.set(l);
        row.insert(m_db, QStringLiteral("BOMDB_ITEM"));
    }
}

// ---- bills

struct BillBuilder::Kind {
    const char *head;
    const char *key;
    const char *time;
    const char *partner;
    const char *lines;
    const char *code;      // the material or product column of a line ("" on receipts and payments)
    const char *currency;  // "" where the bill keeps none
    const char *rate;
    const char *settled;
    const char *materialLines;  // the second line table ("" where there is none)
};

namespace {

const BillBuilder::Kind &KindOf(BillKind kind)
{
    // Indexed by the integer value of BillKind, so the rows must keep the order of the enum's
    // declaration. An empty string marks a column the kind lacks; callers test it with *ptr.
    static const BillBuilder::Kind kinds[] = {
        {"XSPTB", "出货单号", "出货时间", "客户", "XSPTB_ITEM", "产品编号", "币别", "汇率", "已收款", ""},
        {"XSTHB", "退货单号", "退货时间", "客户", "XSTHB_ITEM", "产品编号", "币别", "汇率", "已退款", ""},
        {"CGKDB", "入库单号", "入库时间", "供应商", "CGKDB_ITEM", "物料编号", "币别", "汇率", "已付款", ""},
        {"CGTHB", "退货单号", "退货时间", "供应商", "CGTHB_ITEM", "物料编号", "币别", "汇率", "已退款", ""},
        {"XSSKB", "收款单号", "收款时间", "客户", "XSSKB_ITEM", "", "币种", "汇率", "", ""},
        {"CGFKB", "付款单号", "付款时间", "供应商", "CGFKB_ITEM", "", "币种", "汇率", "", ""},
        {"WWDDB", "订单号", "下单时间", "加工厂商", "WWDDB_ITEM", "物料编号", "币别", "", "", "WWDDB_YLB"},
        {"WWLLB", "领料单号", "领料时间", "厂商", "WWLLB_ITEM", "物料编号", "", "", "", ""},
        {"WWTLB", "退料单号", "退料时间", "厂商", "WWTLB_ITEM", "物料编号", "", "", "", ""},
        {"WWRKB", "入库单号", "入库时间", "厂商", "WWRKB_ITEM", "物料编号", "", "", "", ""},
        {"WWJNB", "检验单号", "检验时间", "厂商", "WWJNB_ITEM", "物料编号", "", "", "", ""},
    };
    return kinds[int(kind)];
}

QString Text(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

BillBuilder::BillBuilder(TestDatabase &db, BillKind kind) : m_db(db), m_kind(KindOf(kind)) {}

BillBuilder &BillBuilder::number(const QString &number)
{
    m_number = number;
    return *this;
}

// Goes through set(), so a later set() on the same column replaces the time.
BillBuilder &BillBuilder::time(const QString &time) { return set(Text(m_kind.time), time); }

BillBuilder &BillBuilder::day(const QDate &day)
{
    // A QDate becomes its yyyy-MM-dd text followed by 00:00:00.
    return time(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

BillBuilder &BillBuilder::partner(const QString &partner) { return set(Text(m_kind.partner), partner); }

BillBuilder &BillBuilder::currency(const QString &currency, const QVariant &rate)
{
    // The test fails but the builder still returns itself, so the chain of calls continues.
    if (!*m_kind.currency) {
        ADD_FAILURE() << m_kind.head << " keeps no currency";
        return *this;
    }
    set(Text(m_kind.currency), currency);
    // With the default invalid rate, no rate column is written at all.
    if (rate.isValid()) {
        if (*m_kind.rate)
            set(Text(m_kind.rate), rate);
        else
            ADD_FAILURE() << m_kind.head << " keeps no rate";
    }
    return *this;
}

BillBuilder &BillBuilder::settled(const QVariant &amount)
{
    if (!*m_kind.settled) {
        ADD_FAILURE() << m_kind.head << " keeps no settled amount";
        return *this;
    }
    return set(Text(m_kind.settled), amount);
}

BillBuilder &BillBuilder::cash(const QVariant &amount, const QString &account)
{
    set(QStringLiteral("现金"), amount);
    // With an empty account the account column is not written, so the database default (NULL)
    // applies.
    return account.isEmpty() ? *this : set(QStringLiteral("现金帐户"), account);
}

BillBuilder &BillBuilder::bank(const QVariant &amount, const QString &account)
{
    set(QStringLiteral("银行存款"), amount);
    return account.isEmpty() ? *this : set(QStringLiteral("银行存款帐户"), account);
}

BillBuilder &BillBuilder::set(const QString &column, const QVariant &value)
{
    m_head.set(column, value);
    return *this;
}

BillBuilder &BillBuilder::line(const BillLine &line)
{
    TableRow row;
    // Lines with no code, such as those from settles(), write no code column. This matters on
    // receipts and payments, whose code column name is empty.
    if (!line.m_code.isEmpty())
        row.set(Text(m_kind.code), line.m_code);
    row.set(line.m_row);
    // Each line is stored with its target table, so insert() writes lines of both tables in the
    // order of the calls.
    m_lines << qMakePair(Text(m_kind.lines), row);
    return *this;
}

BillBuilder &BillBuilder::materialLine(const BillLine &line)
{
    if (!*m_kind.materialLines) {
        ADD_FAILURE() << m_kind.head << " has no material lines";
        return *this;
    }
    TableRow row;
    row.set(QStringLiteral("物料编号"), line.m_code);
    row.set(line.m_row);
    m_lines << qMakePair(Text(m_kind.materialLines), row);
    return *this;
}

BillBuilder &BillBuilder::settles(const QString &document, const QString &day, const QVariant &amount,
                                  const QString &mark)
{
    // Builds a line without a code, so only these four columns go into the first line table.
    return line(BillLine()
                    .set(QStringLiteral("立帐单据"), document)
                    .set(QStringLiteral("立帐日期"), day)
                    .set(QStringLiteral("本次冲销"), amount)
                    .set(QStringLiteral("标"), mark));
}

void BillBuilder::insert()
{
    // Without a number neither the header nor any line is written.
    if (m_number.isEmpty()) {
        ADD_FAILURE() << "a bill of " << m_kind.head << " needs a number";
        return;
    }
    TableRow head;
    // The key comes first. A key column given through set() would replace m_number in the header,
    // but not in the lines.
    head.set(Text(m_kind.key), m_number);
    head.set(m_head);
    head.insert(m_db, Text(m_kind.head));
    for (const auto &[table, line] : std::as_const(m_lines)) {
        TableRow row;
        row.set(Text(m_kind.key), m_number);
        row.set(line);
        row.insert(m_db, table);
    }
}
