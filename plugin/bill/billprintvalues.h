#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class ReportEnvironment;
class TCDBCustomGrid;
class TfdCustomBaseClass;
class UserDataset;
struct ReportObject;

// What a bill's print format reads from its form: template variables (header controls, grid
// columns of the line being printed, column sums, company values, partner item numbers,
// component properties), the functions SUMG, SELECTSQLTEXT and JBIG, and the pictures of grid
// picture columns and operators' signatures. Every lookup binds its values.
class BillPrintValues {
public:
    explicit BillPrintValues(TfdCustomBaseClass *form) : m_form(form) {}

    // The row source of the band being printed (null before the first data band): record i is
    // line i + 1 of the grid.
    void setPrintRow(UserDataset *rows) { m_printRow = rows; }
    UserDataset *printRow() const { return m_printRow; }
    // A second row source over another line grid of the bill (null: none): while one of its
    // bands prints, line values and sums come from that grid.
    void setSecondRows(UserDataset *rows, const TCDBCustomGrid *grid)
    {
        m_secondRows = rows;
        m_secondGrid = grid;
    }
    // Evaluates the [placeholders] of a SELECTSQLTEXT statement (the report's own evaluator, so
    // built-ins and nested functions work); without one, only variables are resolved.
    void setEnvironment(ReportEnvironment *environment) { m_environment = environment; }

    // A template variable; false when the name is left to the report engine.
    bool variable(const QString &name, QVariant &value) const;
    // A template function; false when the name (or a SUMG caption) is unknown.
    bool function(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                  QVariant &value) const;
    // Before a picture object is printed: a grid picture column's picture of the line being
    // printed, or "GetCheck(operator)" for the operator's signature.
    void beforePrint(ReportObject &object) const;

    // The column of the grid whose caption is caption; -1 when none.
    int columnByCaption(const QString &caption) const;
    // A SELECTSQLTEXT statement with its [placeholders] (and string literals holding any) turned
    // into bound parameters. False when it is not a single SELECT statement.
    static bool BindStatement(const QString &statement, const std::function<QString(const QString &)> &evaluate,
                              QString &sql, QVariantList &values);

private:
    // The grid line of the record being printed: line 1 before the first data band and after the
    // end of the row source; padding is set for a record beyond the used lines.
    int printedLine(bool &padding) const;
    bool linePrinting() const;
    QString columnSum(int column) const;
    QString partyItemText(const QString &column, bool padding, int line) const;
    QString evaluate(const QString &expression) const;
    // The grid of the row source being printed.
    const TCDBCustomGrid *lineGrid() const;

    TfdCustomBaseClass *m_form;
    UserDataset *m_printRow = nullptr;
    UserDataset *m_secondRows = nullptr;
    const TCDBCustomGrid *m_secondGrid = nullptr;
    ReportEnvironment *m_environment = nullptr;
};
