/*
 * Binds the picker to a date-time column: a save writes its full date-time, while a load and
 * cdbSetText both go through ParseStored. The Kind changes only the display format, the popup and
 * the text that cdbText reports.
 */
#include "cdbdatetimepicker.h"

#include "cdbbinding.h"
#include "dberror.h"
#include "recordset.h"

namespace {

QDateTime NowToSeconds()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, so a fresh or cleared picker holds a whole-second value.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

}  // namespace

TCDBDateTimePicker::TCDBDateTimePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    SetKind(dtkDate);
    setDateTime(NowToSeconds());
}

void TCDBDateTimePicker::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    setDisplayFormat(kind == dtkDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm:ss"));
    setCalendarPopup(kind == dtkDate);
}

QDateTime TCDBDateTimePicker::ParseStored(const QVariant &value, bool *ok)
{
    *ok = true;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    // The formats are tried in order and the first valid result wins; for example, "2026-03-15"
    // fails the three time-bearing formats and parses as midnight of that day.
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    *ok = false;
    return {};
}

bool TCDBDateTimePicker::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record, [&] { record.setValue(FieldName, dateTime()); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBDateTimePicker::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record,
        [&] {
            const QVariant value = record.value(FieldName);
            // NULL or blank text is not an error: the picker keeps its current value, and
            // OnDataGet still fires.
            if (value.isNull() || value.toString().trimmed().isEmpty())
                return;
            bool ok = false;
            const QDateTime dt = ParseStored(value, &ok);
            // The throw lets the shared binding step show a "Get Data Failed" message and return
            // false.
            if (!ok)
                throw ConversionError(QStringLiteral("“%1”不是有效的日期").arg(value.toString()));
            setDateTime(dt);
        },
        [&] { emit OnDataGet(this, record); });
}

void TCDBDateTimePicker::cdbClearData()
{
    if (!ContainData)
        setDateTime(NowToSeconds());
}

QString TCDBDateTimePicker::cdbText() const
{
    return m_kind == dtkDate ? date().toString(QStringLiteral("yyyy-MM-dd"))
                             : time().toString(QStringLiteral("HH:mm:ss"));
}

void TCDBDateTimePicker::cdbSetText(const QString &value)
{
    bool ok = false;
    const QDateTime dt = ParseStored(value, &ok);
    // Unlike a load, text that cannot be read is ignored here without a message.
    if (ok)
        setDateTime(dt);
}
