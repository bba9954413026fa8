#pragma once

#include "basedatamainform.h"
#include "masterdatafixture.h"

#include <memory>

class QTableWidget;

// The master-data fixture with the basic-data module's main form built (its forms registered).
class BasedataTest : public MasterDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses a navigation entry of the module and returns the form it brought up.
    QWidget *openFromNavigation(const QString &actionName);

    // Builders of the few rows a test needs besides what it enters itself.
    void customer(const QString &name, const QString &code = {});
    void supplier(const QString &name, const QString &code = {});
    void material(const QString &code, const QString &type, const QString &name = {});
    void warehouse(const QString &name);
    // A BOM of product with (component, usage, base) lines.
    void bom(const QString &number, const QString &product, const QList<std::tuple<QString, double, double>> &lines,
             bool preferred = false);

    // The first column of every row of a statement.
    QStringList column(const QString &sql, const QVariantList &values = {});
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<basedata::TfdMainForm> mainForm;
};

// Clicks a cell of a table at the centre of its visual rectangle and types text over it, as an
// operator edits a line grid.
void OperatorTypesInCell(QTableWidget *table, int row, int column, const QString &text);
