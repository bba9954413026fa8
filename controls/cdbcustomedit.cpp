#include "cdbcustomedit.h"

#include "cdbbinding.h"
#include "recordset.h"

TCDBCustomEdit::TCDBCustomEdit(QWidget *parent) : QLineEdit(parent) {}

QVariant TCDBCustomEdit::ValueToSave() const
{
    if (!Numeric)
        return text().trimmed();
    QString value = text();
    value.remove(QLatin1Char(','));
    if (value.trimmed().isEmpty())
        return QVariant();
    return value;
}

bool TCDBCustomEdit::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record, [&] { record.setValue(FieldName, ValueToSave()); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBCustomEdit::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record, [&] { setText(record.text(FieldName)); },
        [&] { emit OnDataGet(this, record); });
}

void TCDBCustomEdit::cdbClearData()
{
    if (!ContainData)
        clear();
}

bool TCDBMemo::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record, [&] { record.setValue(FieldName, toPlainText()); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBMemo::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record, [&] { setPlainText(record.text(FieldName)); },
        [&] { emit OnDataGet(this, record); });
}

void TCDBMemo::cdbClearData()
{
    if (!ContainData)
        clear();
}
