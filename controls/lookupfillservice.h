#pragma once

#include <QString>

class QObject;

// The drop-down list of a lookup control, as the host fills it from a statement.
class LookupListTarget {
public:
    virtual ~LookupListTarget() = default;
    virtual void setListSize(int rows, int columns) = 0;
    virtual void setListCell(int column, int row, const QString &text) = 0;
};

// The host's list-fill service: a lookup control hands over its statement text, optionally
// followed by "$$$" and a column count, and the host fills the control's list.
class LookupFillService {
public:
    virtual ~LookupFillService() = default;
    virtual void fillLookup(QObject *control, const QString &text) = 0;

    // The installed service (not owned), or nullptr when none is installed.
    static LookupFillService *instance();
    static void setInstance(LookupFillService *service);
};
