/*
 * Binds the check box to its column through the shared save and load steps: a save writes "1" or
 * the empty text, and a load reads the stored text back through IsCheckedText.
 */
#include "cdbcheckbox.h"

#include "cdbbinding.h"
#include "recordset.h"

bool TCDBCheckBox::IsCheckedText(const QString &stored)
{
    const QString t = stored.trimmed();
    // Surrounding blanks are ignored, and only "true" is matched regardless of case; "0", the
    // empty text and anything else read as unchecked.
    return t == QLatin1String("1") || t == QLatin1String("-1") || t == QStringLiteral("√")
           || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool TCDBCheckBox::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record,
        [&] { record.setValue(FieldName, isChecked() ? QStringLiteral("1") : QString(QLatin1String(""))); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBCheckBox::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record, [&] { setChecked(IsCheckedText(record.text(FieldName))); },
        [&] { emit OnDataGet(this, record); });
}

void TCDBCheckBox::cdbClearData()
{
    if (!ContainData)
        setChecked(DefaultChecked);
}
