#include "reportgridfill.h"

#include "cdgrid.h"
#include "dberror.h"
#include "errortext.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "recordset.h"
#include "sessionparams.h"

#include <QDateTime>
#include <QHash>

namespace {

bool IsDateTimeType(QMetaType type)
{
    return type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate;
}

bool IsNumericValue(const QVariant &value)
{
    return IsNumberType(value.metaType());
}

// The texts of amounts, each distinct number formatted once per fill: report columns repeat the
// same amounts (prices, zero balances) on many lines.
class AmountTexts {
public:
    AmountTexts(int decimals, int rows) : m_decimals(decimals)
    {
        m_cache[0].reserve(rows);
        m_cache[1].reserve(rows);
    }
    const QString &text(double number, bool thousands)
    {
        auto &cache = m_cache[thousands ? 1 : 0];
        auto it = cache.constFind(number);
        if (it == cache.constEnd())
            it = cache.insert(number, FormatAmount(m_decimals, thousands, false, number));
        return *it;
    }

private:
    int m_decimals;
    QHash<double, QString> m_cache[2];
};

// "2026-12-04 08:30:00": how a date and time is kept in a text column (SQLite has no date type).
// Read character by character: this runs for every text cell of a list.
bool IsStoredDateTimeText(const QString &text)
{
    static constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = text[i].unicode();
        if (kPattern[i] == 'd' ? (c < u'0' || c > u'9') : c != char16_t(kPattern[i]))
            return false;
    }
    return true;
}

QString CellText(const QVariant &value, QMetaType type, TCDColumnDataType kind, AmountTexts &amounts)
{
    if (value.isNull())
        return {};
    if (IsDateTimeType(type) || IsDateTimeType(value.metaType()))
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    if (kind == cdCurrency || kind == cdNumeric) {
        if (IsNumericValue(value))  // the number itself: no detour through its text
            return amounts.text(value.toDouble(), kind == cdCurrency);
        const QString text = value.toString();
        const bool blank = text.trimmed().isEmpty();
        bool ok = false;
        const double number = blank ? 0.0 : value.toDouble(&ok);
        if (!ok && !blank)
            return VariantText(value);
        return amounts.text(number, kind == cdCurrency);
    }
    if (value.metaType().id() == QMetaType::QString) {
        // A date kept as text shows as a date does on an engine with a date type.
        const QString text = value.toString();
        if (IsStoredDateTimeText(text))
            return text.left(10);
    }
    return VariantText(value);
}

// The type of a result column; a computed column whose first value is NULL has no declared type,
// so the first value that is not NULL tells.
QMetaType ColumnType(Recordset &query, int col)
{
    const QMetaType declared = query.fieldType(col);
    if (declared.isValid() && declared.id() != QMetaType::UnknownType && declared.id() != QMetaType::Nullptr)
        return declared;
    for (int r = 0; r < query.recordCount(); ++r) {
        query.moveTo(r);
        const QVariant value = query.value(col);
        if (!value.isNull())
            return value.metaType();
    }
    return declared;
}

}  // namespace

int ColumnIndexByCaption(const TCDGrid &grid, const QString &caption)
{
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Cells(c, 0) == caption)
            return c;
    return -1;
}

void ClearReportGrid(TCDGrid &grid, int fromRow)
{
    grid.scrollToTop();
    auto *model = grid.Model();
    model->BeginUpdate();
    for (int r = std::max(fromRow, 1); r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            model->SetCell(c, r, QString());
    model->SetRowCount(2);
    model->EndUpdate();
}

void FillReportGrid(Recordset &query, TCDGrid &grid, bool keepColumns, const SessionParams *params)
{
    const int rows = query.recordCount();
    AmountTexts amounts(params ? AmountDecimals(params->value(QStringLiteral("JEDEC"))) : 4, rows);
    if (keepColumns)
        grid.scrollToTop();
    TCDGridModel *model = grid.Model();
    const int fields = query.fieldCount();
    const int cols = std::max(fields, 1);
    grid.SetColCount(cols);
    model->BeginUpdate();
    std::vector<TCDColumnDataType> kinds(size_t(cols), cdString);
    std::vector<QMetaType> types(static_cast<size_t>(cols));
    for (int c = 0; c < fields; ++c)
        types[size_t(c)] = ColumnType(query, c);
    // The lines are built aside, each value copied once into a row sized for every column, and
    // handed to the model in one piece: one reset of the views.
    std::vector<TCDGridRow> lines(size_t(rows) + 1);
    lines[0] = model->Rows()[0];
    lines[0].cells.resize(size_t(cols));
    for (int c = 0; c < fields; ++c) {
        const QString name = query.fieldName(c);
        lines[0].cells[size_t(c)] = name;
        TCDColumnInfo info = model->Column(c);
        if (!keepColumns) {
            const QMetaType type = types[size_t(c)];
            if (IsNumberType(type)) {
                const bool money = name.contains(QStringLiteral("金额")) || name.contains(QStringLiteral("总价"))
                                   || name.contains(QStringLiteral("款"));
                info.DataType = money ? cdCurrency : cdNumeric;
                info.Alignment = taRightJustify;
            } else if (type.id() == QMetaType::QByteArray
                       && (name.contains(QStringLiteral("图")) || name.contains(QStringLiteral("片")))) {
                info.DataType = cdImage;
            } else {
                info.DataType = cdString;
                info.Alignment = taLeftJustify;
            }
            model->SetColumn(c, info);
        }
        kinds[size_t(c)] = info.DataType;
    }
    query.first();
    for (int r = 1; r <= rows && !query.eof(); ++r, query.next()) {
        TCDGridRow &line = lines[size_t(r)];
        line.cells.resize(size_t(cols));
        for (int c = 0; c < fields; ++c) {
            const QVariant value = query.value(c);
            if (kinds[size_t(c)] == cdImage && !IsDateTimeType(types[size_t(c)])) {
                QImage image;
                if (!value.isNull() && image.loadFromData(value.toByteArray())) {
                    line.images.resize(size_t(cols));
                    line.images[size_t(c)] = image;
                }
                continue;
            }
            line.cells[size_t(c)] = CellText(value, types[size_t(c)], kinds[size_t(c)], amounts);
        }
    }
    model->ReplaceRows(std::move(lines));
    model->EndUpdate();
    if (!keepColumns)
        grid.FitDefaultWidthColumns();
}

bool OpenIntoReportGrid(TVXDataSetSpool &pool, const QString &sql, const QVariantList &values, TCDGrid &grid,
                        bool keepColumns, const SessionParams *params)
{
    try {
        PooledQuery query(pool, sql, values);
        FillReportGrid(*query, grid, keepColumns, params);
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("打开表失败,提示:") + e.message());
    } catch (const std::exception &e) {
        ShowInfo(QStringLiteral("打开表失败,提示:") + QString::fromUtf8(e.what()));
    }
    return false;
}
