/*
 * Opens the shared partner summary as payables, with supplier box cGYS, tagged with its function
 * number.
 */
#include "yingfuzongbiao.h"

#include "functiontag.h"

namespace recpay {

TfbYFZK::TfbYFZK(QWidget *parent)
    : TfbPartnerSummary(PartnerSummaryKind::payables(), QStringLiteral("cGYS"), QStringLiteral("供应商"), parent)
{
    SetObjectTag(this, kFunction);
}

} // namespace recpay
