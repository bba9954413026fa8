#pragma once

#include "basedatamainform.h"
#include "masterdatafixture.h"
#include "rowbuilders.h"

class QTableWidget;

// The master-data fixture with the basic-data module's main form built (its forms registered).
class BasedataTest : public ModuleMasterDataTest<basedata::TfdMainForm> {
protected:
    // A warehouse, one of the few rows a test needs besides what it enters itself (partners,
    // materials and BOMs come from the row builders).
    void warehouse(const QString &name);

    // The first column of every row of a statement.
    QStringList column(const QString &sql, const QVariantList &values = {});
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

// Clicks a cell of a table at the centre of its visual rectangle and types text over it, as an
// operator edits a line grid.
void OperatorTypesInCell(QTableWidget *table, int row, int column, const QString &text);
