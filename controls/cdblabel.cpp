/*
 * Binds a QLabel's caption to a column by handing CDBBinding's Save and Get the field, both tags
 * and the record, with one step that writes or reads the text and one that emits the matching
 * signal.
 */
#include "cdblabel.h"

#include "cdbbinding.h"
#include "recordset.h"

bool TCDBLabel::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record, [&] { record.setValue(FieldName, text()); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBLabel::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record, [&] { setText(record.text(FieldName)); },
        [&] { emit OnDataGet(this, record); });
}

void TCDBLabel::cdbClearData()
{
    if (!ContainData)
        clear();
}
