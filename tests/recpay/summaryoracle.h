#pragma once

#include "partnersummary.h"

// The summary computed the slow, obvious way: for every partner in order one statement for its
// rate and one AVG statement per month of the range, then the totals summed from the written
// cell texts. The product must give exactly these lines.
QList<QStringList> OraclePartnerSummary(TVXDataSetSpool &pool, const recpay::PartnerSummaryKind &kind,
                                        const recpay::SummaryRange &range, const QString &nameFilter);
