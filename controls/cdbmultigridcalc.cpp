// Totals and computed columns of the bill grid.
#include "cdbmultigrid.h"

#include "cdgridsort.h"
#include "dberror.h"
#include "expression.h"
#include "numberformat.h"

QString TCDBCustomGrid::FmtFloat(long double value, int decimals, bool thousands)
{
    return FormatAmount(decimals, thousands, true, value);
}

long double TCDBCustomGrid::StrToFloat2(const QString &text)
{
    return ParseCellNumber(text);
}

// Parses a cell as a number. A parse failure is rethrown with the row, the column's header text
// and the offending text, so the message points at the cell.
long double TCDBCustomGrid::CellNumber(int c, int r) const
{
    const QString text = GetCells(c, r);
    try {
        return StrToFloat2(text);
    } catch (const ConversionError &) {
        throw ConversionError(QStringLiteral("第 %1 行“%2”不是有效的数字: %3")
                                  .arg(r)
                                  .arg(GetCells(c, 0), text));
    }
}

// Writes the sum of column c's lines into the last row, the totals row. Only grids with a pinned
// bottom row get totals, and only for numeric columns marked Total. A line that fails to parse
// throws ConversionError before anything is written.
void TCDBCustomGrid::TotalColData(int c, int)
{
    if (m_fixBottomRow <= 0 || !HasColumn(c))
        return;
    const TCDBColumn &column = *m_columns[size_t(c)];
    if (!IsNumericKind(column.DataType()) || !column.Total)
        return;
    long double sum = 0;
    // Lines run from 1 up to m_entryRow but never reach the last row, so the totals row is not
    // added into itself.
    for (int r = 1; r <= m_entryRow && r < RowCount() - 1; ++r)
        sum += CellNumber(c, r);
    const int totalsRow = RowCount() - 1;
    // A sum within 1e-10 of zero is shown blank rather than as a formatted zero, which also hides
    // floating residue left by adding and subtracting amounts.
    if (sum >= -1e-10L && sum <= 1e-10L)
        SetCells(c, totalsRow, QString());
    else
        SetCells(c, totalsRow, FmtFloat(sum, column.Decimal, column.DataType() == cbCurrency));
}

// True when another column's Script names column c. For column 3 titled Qty, either "[Qty]" or
// "[COL3]" counts.
bool TCDBCustomGrid::HasScriptDependents(int c) const
{
    const QString byTitle = QStringLiteral("[") + GetCells(c, 0) + QStringLiteral("]");
    const QString byNumber = QStringLiteral("[COL") + QString::number(c) + QStringLiteral("]");
    for (int i = 0; i < ColCount(); ++i) {
        const QString &script = m_columns[size_t(i)]->Script;
        if (i != c && !script.isEmpty() && (script.contains(byTitle) || script.contains(byNumber)))
            return true;
    }
    return false;
}

void TCDBCustomGrid::CalcTotal()
{
    for (int c = 0; c < ColCount(); ++c) {
        TotalColData(c);
        // a column no script refers to computes nothing on any line
        if (!HasScriptDependents(c))
            continue;
        // Rows 1 … m_entryRow − 1 are recalculated, and each CalcScript call also follows chains
        // of dependents.
        for (int r = 1; r < m_entryRow; ++r)
            CalcScript(c, r);
    }
}

// Recomputes, on row r, every other column whose Script references column c. It then recurses from
// each of them, so a chain A → B → C updates C after B.
void TCDBCustomGrid::CalcScript(int c, int r)
{
    if (!HasColumn(c))
        return;
    // Depth beyond the column count can only come from a cycle, because an acyclic chain visits
    // each column at most once.
    if (m_scriptDepth > ColCount())
        throw ExpressionError(QStringLiteral("列公式相互引用: ") + Columns(c).Script);
    // The guard restores m_scriptDepth on every exit, including a throw from the evaluator or from
    // a nested call.
    struct DepthGuard {
        int &depth;
        explicit DepthGuard(int &d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_scriptDepth);
    const QString byTitle = QStringLiteral("[") + GetCells(c, 0) + QStringLiteral("]");
    const QString byNumber = QStringLiteral("[COL") + QString::number(c) + QStringLiteral("]");
    const ExpressionEvaluator evaluator(
        [this](const QString &name, QVariant &value) { return GetValues(name, value); });
    for (int i = 0; i < ColCount(); ++i) {
        if (i == c)
            continue;
        const TCDBColumn &target = *m_columns[size_t(i)];
        if (target.Script.isEmpty() || !(target.Script.contains(byTitle) || target.Script.contains(byNumber)))
            continue;
        // GetValues reads operands from m_calcRow, so the row is set before evaluation and reset
        // to -1 afterwards, on the error path too.
        m_calcCol = i;
        m_calcRow = r;
        long double result = 0;
        try {
            result = evaluator.evaluateNumber(target.Script);
        } catch (...) {
            m_calcCol = m_calcRow = -1;
            throw;
        }
        m_calcCol = m_calcRow = -1;
        // A zero result leaves the cell blank. The column's total and its own dependents are then
        // refreshed.
        SetCells(i, r, result != 0 ? FmtFloat(result, target.Decimal, false) : QString());
        TotalColData(i, r);
        CalcScript(i, r);
    }
}

// Resolves a script operand. "COLn" in any case is column n, and any other name goes through
// FindCell; an unknown name returns false. Numeric kinds yield a double read from m_calcRow, other
// kinds the cell text, and OnGetValue may replace the value last.
bool TCDBCustomGrid::GetValues(const QString &name, QVariant &value) const
{
    const QString upper = name.toUpper();
    int c = -1;
    if (upper.startsWith(QStringLiteral("COL"))) {
        bool ok = false;
        c = upper.mid(3).toInt(&ok);
        if (!ok || c < 0 || c >= ColCount())
            return false;
    } else {
        c = FindCell(name);
        if (c < 0)
            return false;
    }
    if (IsNumericKind(m_columns[size_t(c)]->DataType()))
        value = double(CellNumber(c, m_calcRow));
    else
        value = GetCells(c, m_calcRow);
    if (OnGetValue)
        OnGetValue(name, value);
    return true;
}
