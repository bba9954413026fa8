#pragma once

#include "lookupfillservice.h"

class TVXDataSetSpool;

// The statement and column count of a lookup text: "statement[$$$n]". Only the one character after
// "$$$" counts (an empty or non-digit count reads 0); without "$$$" the count is -1.
struct LookupRequest {
    QString statement;
    int columns = -1;
    static LookupRequest parse(const QString &text);
};

// The host's list-fill service: fills the drop-down list of a lookup combo from a statement run
// through the pool. Only controls whose class is named "TCDBInplaceGridComboBox" are served.
class HostLookupFillService final : public LookupFillService {
public:
    explicit HostLookupFillService(TVXDataSetSpool &pool) : m_pool(pool) {}
    void fillLookup(QObject *control, const QString &text) override;

private:
    TVXDataSetSpool &m_pool;
};
