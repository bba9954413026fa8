#include "reportgridfill.h"

#include "cdgrid.h"
#include "dberror.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "recordset.h"
#include "sessionparams.h"

#include <QDateTime>

namespace {

bool IsNumericType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsDateTimeType(QMetaType type)
{
    return type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate;
}

QString CellText(const QVariant &value, QMetaType type, TCDColumnDataType kind, int decimals)
{
    if (value.isNull())
        return {};
    if (IsDateTimeType(type) || IsDateTimeType(value.metaType()))
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    if (kind == cdCurrency || kind == cdNumeric) {
        bool ok = false;
        const double number = value.toString().trimmed().isEmpty() ? 0.0 : value.toDouble(&ok);
        if (!ok && !value.toString().trimmed().isEmpty())
            return VariantText(value);
        return FormatAmount(decimals, kind == cdCurrency, false, number);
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
    const int decimals = params ? AmountDecimals(params->value(QStringLiteral("JEDEC"))) : 4;
    const int rows = query.recordCount();
    if (keepColumns)
        ClearReportGrid(grid, 1);
    TCDGridModel *model = grid.Model();
    const int cols = std::max(query.fieldCount(), 1);
    grid.SetColCount(cols);
    model->BeginUpdate();
    model->SetRowCount(rows + 1);
    std::vector<TCDColumnDataType> kinds(size_t(cols), cdString);
    std::vector<QMetaType> types(static_cast<size_t>(cols));
    for (int c = 0; c < query.fieldCount(); ++c)
        types[size_t(c)] = ColumnType(query, c);
    for (int c = 0; c < query.fieldCount(); ++c) {
        const QString name = query.fieldName(c);
        model->SetCell(c, 0, name);
        TCDColumnInfo info = model->Column(c);
        if (!keepColumns) {
            const QMetaType type = types[size_t(c)];
            if (IsNumericType(type)) {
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
        for (int c = 0; c < query.fieldCount(); ++c) {
            const QVariant value = query.value(c);
            if (kinds[size_t(c)] == cdImage && !IsDateTimeType(types[size_t(c)])) {
                QImage image;
                if (!value.isNull() && image.loadFromData(value.toByteArray()))
                    model->SetImage(c, r, image);
                continue;
            }
            model->SetCell(c, r, CellText(value, types[size_t(c)], kinds[size_t(c)], decimals));
        }
    }
    model->EndUpdate();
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
