// Moving the bill grid's lines into and out of a record set of the line table.
#include "cdbmultigrid.h"

#include "cdbmultigridpicture.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "recordset.h"

#include <QDateTime>

namespace {

// The text of a date cell as a date-time; blank (or only the mask's separators) is NULL.
QVariant DateCellValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("//") || t == QStringLiteral("--"))
        return QVariant(QMetaType(QMetaType::QDateTime));
    // Slashes become dashes, so either separator matches the same formats. These are tried from
    // the most detailed (with seconds) to date only, and the first valid parse wins.
    QString normal = t;
    normal.replace(u'/', u'-');
    for (const QString &format : {QStringLiteral("yyyy-M-d H:m:s"), QStringLiteral("yyyy-M-d H:m"),
                                  QStringLiteral("yyyy-M-d")}) {
        const QDateTime value = QDateTime::fromString(normal, format);
        if (value.isValid())
            return value;
    }
    // Anything else throws, which SaveFieldData catches and reports.
    throw ConversionError(QStringLiteral("“%1”不是有效的日期").arg(text));
}

// Reads a date field back as yyyy-MM-dd text and drops any time. A string value is accepted when
// its first ten characters parse that way; otherwise it is shown as stored, trimmed.
QString DateCellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text;
}

}  // namespace

// Appends one record for each line of rows 1 … m_entryRow − 1 whose key cell is filled, into
// record or else DataSet. Returns 0 on success or when no open set is given, and 1 after a
// failure, which is shown to the user. Records posted before the failing line stay posted.
int TCDBCustomGrid::SaveFieldData(Recordset *record)
{
    Recordset *rs = record ? record : DataSet;
    if (!rs || !rs->isOpen())
        return 0;
    try {
        const int key = GetKeyCol();
        for (int r = 1; r < m_entryRow; ++r) {
            if (GetCells(key, r).isEmpty())
                continue;
            // A record already in insert state is filled instead of appending another.
            if (rs->state() != Recordset::Insert)
                rs->append();
            for (int c = 0; c < ColCount(); ++c) {
                const TCDBColumn &column = *m_columns[size_t(c)];
                if (column.FieldName.isEmpty())
                    continue;
                const QString text = GetCells(c, r);
                switch (column.DataType()) {
                // A picture is stored as JPEG bytes, and no picture stores a null byte array.
                case cbImage:
                    if (const TCellPicture *picture = Picture(c, r); picture && !picture->image.isNull())
                        rs->setValue(column.FieldName, PictureJpegBytes(picture->image));
                    else
                        rs->setValue(column.FieldName, QVariant(QMetaType(QMetaType::QByteArray)));
                    break;
                case cbDateTime:
                    rs->setValue(column.FieldName, DateCellValue(text));
                    break;
                case cbCurrency:
                    // Currency text is parsed to a number and throws ConversionError for bad text.
                    rs->setValue(column.FieldName, double(StrToFloat2(text)));
                    break;
                case cbNumeric:
                case cbJinE: {
                    // The number as a number column takes it: no commas, a lone sign as 0.
                    const QString number = StripCommas(text);
                    rs->setValue(column.FieldName, number == QLatin1String("-") || number == QLatin1String("+")
                                                       ? QStringLiteral("0")
                                                       : number);
                    break;
                }
                default:
                    rs->setValue(column.FieldName, text);
                    break;
                }
            }
            // OnDataSave sees the filled record before post, so it can add or change fields.
            if (OnDataSave)
                OnDataSave(this, *rs, r);
            rs->post();
        }
    } catch (const std::exception &e) {
        // The half-filled record is cancelled, so the set is not left in insert or edit state.
        if (rs->state() == Recordset::Insert || rs->state() == Recordset::Edit)
            rs->cancel();
        QString message = QString::fromUtf8(e.what());
        if (const auto *db = dynamic_cast<const DbError *>(&e))
            message = db->message();
        else if (const auto *conversion = dynamic_cast<const ConversionError *>(&e))
            message = conversion->message();
        ShowInfo(QStringLiteral("Save Data Failed,Code: ") + message);
        return 1;
    }
    return 0;
}

// Fills rows from 1 onwards with the records from the set's current position to its end. Returns 1
// on success, and 0 when no open set is given or any step throws.
int TCDBCustomGrid::GetFieldData(Recordset *record)
{
    Recordset *rs = record ? record : DataSet;
    if (!rs || !rs->isOpen())
        return 0;
    try {
        const int key = GetKeyCol();
        // Rows are reserved up front for the records remaining after recNo, plus 2 and the pinned
        // bottom rows; 5 remaining records with one bottom row need 8 rows. The loop grows the
        // grid further if that count was short.
        const int records = std::max(0, rs->recordCount() - std::max(0, rs->recNo()));
        if (RowCount() < records + 2 + m_fixBottomRow)
            SetRowCount(records + 2 + m_fixBottomRow);
        for (int r = 1; !rs->eof(); ++r, rs->next()) {
            if (RowCount() < r + 2 + m_fixBottomRow)
                SetRowCount(r + 2 + m_fixBottomRow);
            if (OnBeforeDataGet)
                OnBeforeDataGet(this, *rs, r);
            for (int c = 0; c < ColCount(); ++c) {
                const TCDBColumn &column = *m_columns[size_t(c)];
                if (column.FieldName.isEmpty())
                    continue;
                // The key column is written with SetNewCells, and all other columns with SetCells
                // or SetObjects.
                if (c == key) {
                    SetNewCells(c, r, rs->text(column.FieldName));
                } else if (column.DataType() == cbImage) {
                    const QByteArray bytes = rs->value(column.FieldName).toByteArray();
                    // Empty image data clears a picture left from before instead of keeping it.
                    if (!bytes.isEmpty()) {
                        auto picture = std::make_unique<TCellPicture>();
                        picture->image = PictureFromBytes(bytes);
                        SetObjects(c, r, std::move(picture));
                    } else if (Picture(c, r)) {
                        SetObjects(c, r, nullptr);
                    }
                } else if (column.DataType() == cbDateTime) {
                    SetCells(c, r, DateCellText(rs->value(column.FieldName)));
                } else {
                    SetCells(c, r, rs->text(column.FieldName));
                }
            }
            if (OnDataGet)
                OnDataGet(this, *rs, r);
        }
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}

bool TCDBCustomGrid::cdbSaveData(Recordset &record, int tag)
{
    // A call whose tag differs from this grid's Tag reports success without saving.
    if (tag != Tag)
        return true;
    return SaveFieldData(&record) == 0;
}

bool TCDBCustomGrid::cdbGetData(Recordset &record, int tag)
{
    if (tag == Tag)
        GetFieldData(&record);
    return true;
}

void TCDBCustomGrid::cdbClearData()
{
    if (!ContainData)
        Reset();
}

// A column number above 1000 means the key column. After writing, the cursor tries MoveTo on the
// next row. If that returns false, the row still advances when it stays within the entry rows and
// is not the totals row.
void TCDBCustomGrid::SetTextToColumn(const QString &text, int column)
{
    const int c = column > 1000 ? GetKeyCol() : column;
    SetNewCells(c, m_row, text);
    if (!MoveTo(m_col, m_row + 1) && m_row + 1 <= m_entryRow && !IsTotalRow(m_row + 1)) {
        m_row = m_row + 1;
        viewport()->update();
    }
}
