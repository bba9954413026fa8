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

namespace recpay {

namespace {

TCDBInplaceGridComboBox *LookupBox(QWidget *parent, const QString &name)
{
    auto *box = new TCDBInplaceGridComboBox(parent);
    box->setObjectName(name);
    box->CanInput = true;
    box->setMinimumWidth(140);
    return box;
}

} // namespace

QString DocumentsAndReturns(const QString &documents, const QString &returns, const QString &partnerColumn,
                            const QString &partner, const QVariant &from, const QVariant &to, const QString &order,
                            QVariantList &values)
{
    const QString condition = partner.isEmpty() ? QString() : QStringLiteral(" AND A.%1=?").arg(partnerColumn);
    for (int half = 0; half < 2; ++half) {
        values << from << to;
        if (!partner.isEmpty())
            values << partner;
    }
    return documents + condition + QStringLiteral(" UNION ALL ") + returns + condition + QStringLiteral(" ORDER BY ")
         + order;
}

bool ReadPeriod(const QString &yearText, const QString &monthText, int &year, int &month)
{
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
            ShowInfo(QStringLiteral("%1必须是1到%2的整数:").arg(parts[i].caption).arg(parts[i].high) + parts[i].text);
            return false;
        }
    year = read[0];
    month = read[1];
    return true;
}

TfbDZBiaoBase::TfbDZBiaoBase(QWidget *parent) : TfbiaoBaseClass(parent)
{
    auto *layout = new QGridLayout;
    grpQueryBody->addLayout(layout);
    cYear = LookupBox(grpQuery, QStringLiteral("cYear"));
    cMonth = LookupBox(grpQuery, QStringLiteral("cMonth"));
    cPartner = LookupBox(grpQuery, QStringLiteral("cPartner"));
    cPartner->SetColCount(2);
    cYJD = LookupBox(grpQuery, QStringLiteral("cYJD"));
    cQY = LookupBox(grpQuery, QStringLiteral("cQY"));
    cQY->setEnabled(false);
    cBS = LookupBox(grpQuery, QStringLiteral("cBS"));
    cBS->setEnabled(false);
    dteFrom = new TCDBDateTimePicker(grpQuery);
    dteFrom->setObjectName(QStringLiteral("dteFrom"));
    dteFrom->setEnabled(false);
    dteTo = new TCDBDateTimePicker(grpQuery);
    dteTo->setObjectName(QStringLiteral("dteTo"));
    dteTo->setEnabled(false);
    for (QDateTimeEdit *picker : {static_cast<QDateTimeEdit *>(dteFrom), static_cast<QDateTimeEdit *>(dteTo)})
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    m_partnerLabel = new QLabel(grpQuery);
    int row = 0;
    const auto add = [&](const QString &caption, QWidget *control, QLabel *label = nullptr) {
        if (!label)
            label = new QLabel(caption, grpQuery);
        else
            label->setText(caption);
        label->setBuddy(control);
        layout->addWidget(label, row, 0);
        layout->addWidget(control, row, 1, 1, 2);
        ++row;
    };
    add(QStringLiteral("年份"), cYear);
    add(QStringLiteral("月份"), cMonth);
    add(QString(), cPartner, m_partnerLabel);
    add(QStringLiteral("月结日"), cYJD);
    add(QStringLiteral("区域"), cQY);
    add(QStringLiteral("标识"), cBS);
    layout->addWidget(new QLabel(QStringLiteral("日期"), grpQuery), row, 0);
    layout->addWidget(dteFrom, row, 1);
    layout->addWidget(dteTo, row, 2);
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
    const QDate today = QDate::fromString(params().value(QStringLiteral("systemdate")), QStringLiteral("yyyy-MM-dd"));
    if (today.isValid()) {
        cYear->SetText(QString::number(today.year()));
        cMonth->SetText(QString::number(today.month()));
    }
    try {
        FillLookupGrid(pool(), PartnerListStatement(), 2, *cPartner, true);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

void TfbDZBiaoBase::RefreshData()
{
    if (!HasSession())
        return;
    int year = 0;
    int month = 0;
    if (!ReadPeriod(cYear->text(), cMonth->text(), year, month))
        return;
    const QString partner = cPartner->text();
    QDateTime from;
    QDateTime to;
    PeriodRange(from, to, year, ClosingDay(partner), month);
    dteFrom->setDateTime(from);
    dteTo->setDateTime(to);
    const SqlDialect &dialect = pool().dialect();
    QVariantList values;
    const QString sql = Statement(partner, dialect.dateTimeValue(from), dialect.dateTimeValue(to), values);
    if (OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values))
        AfterFill();
}

} // namespace recpay
