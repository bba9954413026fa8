/*
 * Opens the shared partner summary as receivables, with customer box cKH, tagged with its function
 * number.
 */
#include "yingshouzongbiao.h"

#include "functiontag.h"

namespace recpay {

TfbYSZK::TfbYSZK(QWidget *parent)
    : TfbPartnerSummary(PartnerSummaryKind::receivables(), QStringLiteral("cKH"), QStringLiteral("客户"), parent)
{
    SetObjectTag(this, kFunction);
}

} // namespace recpay
