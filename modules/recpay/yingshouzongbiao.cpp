#include "yingshouzongbiao.h"

namespace recpay {

TfbYSZK::TfbYSZK(QWidget *parent)
    : TfbPartnerSummary(PartnerSummaryKind::receivables(), QStringLiteral("cKH"), QStringLiteral("客户"), parent)
{
}

} // namespace recpay
