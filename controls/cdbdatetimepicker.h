#pragma once

#include "cdbmessage.h"

#include <QDateTimeEdit>

class Recordset;

// A date (or time) picker bound to a date-time column. It always holds a date-time, so its text
// is never empty; a save writes the date-time, a load reads a stored date-time or its ISO text
// (NULL leaves the picker as it is); a clear returns to the current date.
class TCDBDateTimePicker : public QDateTimeEdit, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    enum TDateTimeKind { dtkDate, dtkTime };

    explicit TCDBDateTimePicker(QWidget *parent = nullptr);

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    QString Hint;

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind kind);
    QDate Date() const { return date(); }
    void SetDate(const QDate &value) { setDate(value); }
    QTime Time() const { return time(); }
    void SetTime(const QTime &value) { setTime(value); }
    QDateTime DateTime() const { return dateTime(); }
    void SetDateTime(const QDateTime &value) { setDateTime(value); }

    // The stored forms of a date-time: QDateTime/QDate values, ISO text with or without a time.
    static QDateTime ParseStored(const QVariant &value, bool *ok);

    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }
    QString cdbText() const override;
    void cdbSetText(const QString &value) override;

signals:
    void OnDataSave(QObject *sender, Recordset &record);
    void OnDataGet(QObject *sender, Recordset &record);

private:
    TDateTimeKind m_kind = dtkDate;
};
