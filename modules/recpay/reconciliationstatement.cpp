/*
 * Builds the reconciliation statements' shared query pieces and drives their form. The constructor
 * lays out the condition boxes. FormCreated presets year and month from the session date and hands
 * the base the partner lookup. RefreshData reads the period, derives its range from the concrete
 * statement's closing day and shows it in the disabled date boxes. It then binds the range into
 * the concrete Statement, fills the grid and calls AfterFill.
 */
#include "reconciliationstatement.h"

#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "gridhelpers.h"
#include "monthrange.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "reportstatement.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace recpay {

QString DocumentsAndReturns(const QString &documents, const QString &returns, const QString &partnerColumn,
                            const QString &partner, const QVariant &from, const QVariant &to, const QString &order,
                            QVariantList &values)
{
    // Each half gets the same partner condition, so both texts must name the partner table as
    // alias A; partner "K01" with column 客户代码 adds " AND A.客户代码=?".
    const QString condition = partner.isEmpty() ? QString() : QStringLiteral(" AND A.%1=?").arg(partnerColumn);
    // Bound values follow placeholder order: from, to, partner, then from, to, partner again, six
    // in all; with no partner only four.
    for (int half = 0; half < 2; ++half) {
        values << from << to;
        if (!partner.isEmpty())
            values << partner;
    }
    // The ORDER BY follows the second half and so sorts the whole union.
    return documents + condition + QStringLiteral(" UNION ALL ") + returns + condition + QStringLiteral(" ORDER BY ")
         + order;
}

bool ReadPeriod(const QString &yearText, const QString &monthText, int &year, int &month)
{
    // The entries refer to the caller's texts; high is each part's upper bound, the lower being 1.
    const struct {
        const QString &text;
        QString caption;
        int high;
    } parts[] = {{yearText, QStringLiteral("年份"), 9999}, {monthText, QStringLiteral("月份"), 12}};
    int read[2] = {0, 0};
    PeriodNumber result[2];
    for (int i = 0; i < 2; ++i)
        result[i] = ReadPeriodNumber(parts[i].text, 1, parts[i].high, read[i]);
    // Both are read as whole numbers before either range is checked.
    for (int i = 0; i < 2; ++i)
        if (result[i] == PeriodNumber::NotWhole) {
            ShowInfo(parts[i].caption + QStringLiteral("必须是整数:") + parts[i].text);
            return false;
        }
    for (int i = 0; i < 2; ++i)
        if (result[i] == PeriodNumber::OutOfRange) {
            // Month "13" gives "月份必须是1到12的整数:13".
            ShowInfo(QStringLiteral("%1必须是1到%2的整数:").arg(parts[i].caption).arg(parts[i].high) + parts[i].text);
            return false;
        }
    // The outputs are written only when both parts passed.
    year = read[0];
    month = read[1];
    return true;
}

TfbDZBiaoBase::TfbDZBiaoBase(QWidget *parent) : TfbiaoBaseClass(parent)
{
    auto *layout = new QGridLayout;
    grpQueryBody->addLayout(layout);
    using B = ConditionField;
    // The partner box's caption, name and list are the concrete statement's (SetPartnerBox,
    // PartnerListStatement).
    AddConditionBoxes({{B::Lookup, u"cYear"_s, {}, u"年份"_s, {}, 0, B::Typed | B::Wide, {}, {}, 140},
                       {B::Lookup, u"cMonth"_s, {}, u"月份"_s, {}, 0, B::Typed | B::Wide, {}, {}, 140},
                       {B::Lookup, u"cPartner"_s, {}, {}, {}, 2, B::Typed | B::Wide | B::KeepBlankRows, {}, {}, 140},
                       {B::Lookup, u"cYJD"_s, {}, u"月结日"_s, {}, 0, B::Typed | B::Wide, {}, {}, 140},
                       {B::Lookup, u"cQY"_s, {}, u"区域"_s, {}, 0, B::Typed | B::Wide | B::Disabled, {}, {}, 140},
                       {B::Lookup, u"cBS"_s, {}, u"标识"_s, {}, 0, B::Typed | B::Wide | B::Disabled, {}, {}, 140},
                       {B::Date, u"dteFrom"_s, {}, u"日期"_s, {}, 0, B::Disabled},
                       {B::Date, u"dteTo"_s, {}, {}, {}, 0, B::Disabled | B::Beside}},
                      layout);
    // cPartner keeps this pointer after SetPartnerBox renames the box.
    cYear = ConditionBox<TCDBInplaceGridComboBox>(u"cYear"_s);
    cMonth = ConditionBox<TCDBInplaceGridComboBox>(u"cMonth"_s);
    cPartner = ConditionBox<TCDBInplaceGridComboBox>(u"cPartner"_s);
    cYJD = ConditionBox<TCDBInplaceGridComboBox>(u"cYJD"_s);
    cQY = ConditionBox<TCDBInplaceGridComboBox>(u"cQY"_s);
    cBS = ConditionBox<TCDBInplaceGridComboBox>(u"cBS"_s);
    dteFrom = ConditionBox<TCDBDateTimePicker>(u"dteFrom"_s);
    dteTo = ConditionBox<TCDBDateTimePicker>(u"dteTo"_s);
    // Kept so SetPartnerBox can change the partner caption later.
    m_partnerLabel = ConditionCaption(cPartner);
}

void TfbDZBiaoBase::SetPartnerBox(const QString &caption, const QString &objectName)
{
    m_partnerLabel->setText(caption);
    cPartner->setObjectName(objectName);
}

void TfbDZBiaoBase::FormCreated()
{
    if (!HasSession())
        return;
    // A missing or unreadable session date leaves the year and month boxes unchanged.
    const QDate today = QDate::fromString(params().value(QStringLiteral("systemdate")), QStringLiteral("yyyy-MM-dd"));
    if (today.isValid()) {
        cYear->SetText(QString::number(today.year()));
        cMonth->SetText(QString::number(today.month()));
    }
    // The base reads it with the other declared lists.
    SetConditionList(cPartner, PartnerListStatement());
}

void TfbDZBiaoBase::RefreshData()
{
    if (!HasSession())
        return;
    int year = 0;
    int month = 0;
    // A refused period returns before the date boxes and grid are touched.
    if (!ReadPeriod(cYear->text(), cMonth->text(), year, month))
        return;
    const QString partner = cPartner->text();
    QDateTime from;
    QDateTime to;
    // An empty partner asks ClosingDay for the day that applies to all partners.
    PeriodRange(from, to, year, ClosingDay(partner), month);
    dteFrom->setDateTime(from);
    dteTo->setDateTime(to);
    const SqlDialect &dialect = pool().dialect();
    QVariantList values;
    // The dialect turns both datetimes into values for binding; Statement appends them, and the
    // partner, to values.
    const QString sql = Statement(partner, dialect.dateTimeValue(from), dialect.dateTimeValue(to), values);
    // AfterFill runs only when the report opened into the grid.
    if (OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values))
        AfterFill();
}

} // namespace recpay
