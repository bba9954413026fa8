#include "cdbcustomedit.h"

#include "cdbbinding.h"
#include "numbervalidator.h"
#include "recordset.h"

namespace {

// The number rule while the edit is Numeric; any text otherwise. Numeric is set after the edit
// is made, so the rule asks at every keystroke.
class NumericBoxValidator final : public NumberTextValidator {
public:
    explicit NumericBoxValidator(TCDBCustomEdit *edit) : NumberTextValidator(edit), m_edit(edit) {}
    State validate(QString &input, int &pos) const override
    {
        return m_edit->Numeric ? NumberTextValidator::validate(input, pos) : Acceptable;
    }

private:
    TCDBCustomEdit *m_edit;
};

} // namespace

TCDBCustomEdit::TCDBCustomEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new NumericBoxValidator(this));
}

QVariant TCDBCustomEdit::ValueToSave() const
{
    if (!Numeric)
        return text().trimmed();
    QString value = text();
    value.remove(QLatin1Char(','));
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    // A lone sign reads as 0 everywhere else; a number column would refuse it as text.
    if (trimmed == QLatin1String("-") || trimmed == QLatin1String("+"))
        return QStringLiteral("0");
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
