/*
 * Builds the tools-at-firms report. Columns() fixes the seven titles and marks the last three as
 * numeric, and both the grid and the exported table take their columns from it. RefreshData sends
 * one UNION ALL statement of tool issues and returns up to the end date. It folds the rows into
 * one ToolLine per firm and material code, and splits out the in-range part in code against the
 * start date.
 */
#include "weiwaigongju.h"

#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "money.h"
#include "monthrange.h"
#include "sqldialect.h"
#include "weiwaizongbiao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRadioButton>

namespace outsrc {

namespace {

// issued and returned count only movements from the start time on. out counts every movement up to
// the end time.
struct ToolLine {
    QString firm, code, name, unit;
    Money issued, returned, out;
};

} // namespace

// Built once on first call and shared by every form.
const ComputedColumns &TfbWWGJBiao::Columns()
{
    static const ComputedColumns columns{
        {QStringLiteral("厂商"), QStringLiteral("物料编号"), QStringLiteral("工具名称"), QStringLiteral("单位"),
         QStringLiteral("领料数量"), QStringLiteral("退回数量"), QStringLiteral("未还数量")},
        {false, false, false, false, true, true, true}};
    return columns;
}

TfbWWGJBiao::TfbWWGJBiao(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("外发工具记录"));
    radUser->hide();
    radDefault->hide();

    // The conditions are read by the statement itself (bound), not turned into a condition text.
    using B = ConditionField;
    AddConditionBoxes({{B::Date, QStringLiteral("For1"), {}, QStringLiteral("起始时间")},
                       {B::Date, QStringLiteral("To1"), {}, {}, {}, 0, B::Beside}},
                      grpDefault->layout());
    For1 = ConditionBox<TCDBDateTimePicker>(QStringLiteral("For1"));
    To1 = ConditionBox<TCDBDateTimePicker>(QStringLiteral("To1"));
    cDD = AddOrderCondition(this, QString());
    cCS = AddFirmCondition(this, QString());
    for (QWidget *w : {static_cast<QWidget *>(For1), static_cast<QWidget *>(To1)})
        AttachConfirmKey(w);

    // The grid's columns come from the same titles, so the numeric flags apply by position.
    Grid1->SetSQLDATA(Columns().titles.join(QLatin1Char(',')));
    for (int c = 0; c < Grid1->ColCount(); ++c)
        Grid1->Columns(c).SetTotal(Columns().numeric.value(c));
    Grid1->Total = true;
}

bool TfbWWGJBiao::ReportColumns(TableColumns &columns)
{
    columns = Columns().asTable();
    return true;
}

void TfbWWGJBiao::FormCreated()
{
    TfbiaoBaseClass2::FormCreated();
    if (!HasSession())
        return;
    SetMonthRange(params(), For1, To1);
}

void TfbWWGJBiao::RefreshData()
{
    if (!HasSession())
        return;
    // Only the end time goes into SQL, converted by the database's dialect. The start time is
    // applied in code below.
    const SqlDialect &dialect = pool().dialect();
    const QVariant to = dialect.dateTimeValue(To1->dateTime());
    const QString order = cDD->text().trimmed();
    const QString firm = cCS->text().trimmed();

    // Issues and returns of tools up to the end of the range, one movement per line.
    QVariantList values;
    // Builds one SELECT. Its first column is the literal direction (1 issue, −1 return), so each
    // row says which kind it is. Table and field names are pasted in, and the values go into the
    // shared list in the order their placeholders appear. Because issues are built before returns,
    // the list matches the UNION's placeholders: type, end, [order], [firm] for each half.
    auto movements = [&](int direction, const QString &head, const QString &lines, const QString &key,
                         const QString &time) {
        QString sql = QStringLiteral("SELECT %5, H.厂商, I.物料编号, S.品名规格, S.计量单位, H.%1, I.数量 FROM %2 H "
                                     "JOIN %3 I ON I.%4 = H.%4 JOIN SPMCB S ON S.物料编号 = I.物料编号 "
                                     "WHERE S.类型 = ? AND H.%1 <= ?")
                          .arg(time, head, lines, key, QString::number(direction));
        values << ToolType() << to;
        if (!order.isEmpty()) {
            sql += QStringLiteral(" AND H.外发订单号 = ?");
            values << order;
        }
        if (!firm.isEmpty()) {
            sql += QStringLiteral(" AND H.厂商 = ?");
            values << firm;
        }
        return sql;
    };
    QString sql = movements(1, QStringLiteral("WWLLB"), QStringLiteral("WWLLB_ITEM"), QStringLiteral("领料单号"),
                            QStringLiteral("领料时间"));
    sql += QStringLiteral(" UNION ALL ");
    sql += movements(-1, QStringLiteral("WWTLB"), QStringLiteral("WWTLB_ITEM"), QStringLiteral("退料单号"),
                     QStringLiteral("退料时间"));

    const QDateTime start = For1->dateTime();
    QMap<QPair<QString, QString>, ToolLine> tools;
    try {
        PooledQuery q(pool(), sql, values);
        for (q->first(); !q->eof(); q->next()) {
            // The key is (firm, code), so lines come out ordered by firm and then code. Repeated
            // movements add into one line, and name and unit are those of the last row read.
            ToolLine &t = tools[{q->text(1), q->text(2)}];
            t.firm = q->text(1);
            t.code = q->text(2);
            t.name = q->text(3);
            t.unit = q->text(4);
            const Money qty = Money::fromVariant(q->value(6));
            bool dated = false;
            // A time that cannot be parsed counts only toward out.
            const bool inRange = TCDBDateTimePicker::ParseStored(q->value(5), &dated) >= start && dated;
            // Example: 5 issued before the start, 3 issued and 2 returned after it gives issued 3,
            // returned 2 and out 5+3−2=6.
            if (q->value(0).toInt() > 0) {
                t.out += qty;
                if (inRange)
                    t.issued += qty;
            } else {
                t.out -= qty;
                if (inRange)
                    t.returned += qty;
            }
        }
    } catch (const DbError &e) {
        // On a database error the grid keeps what it showed before.
        ShowInfo(QStringLiteral("打开表失败,提示:") + e.message());
        return;
    }
    QList<QStringList> lines;
    // A tool whose three quantities are all zero gets no line.
    for (const ToolLine &t : std::as_const(tools))
        if (!t.issued.isZero() || !t.returned.isZero() || !t.out.isZero())
            lines << QStringList{t.firm, t.code, t.name, t.unit, t.issued.toString(), t.returned.toString(),
                                 t.out.toString()};
    FillComputedGrid(*Grid1, Columns(), lines);
}

} // namespace outsrc
