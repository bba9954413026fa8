/*
 * A QLabel whose caption is bound to a record column through the data-aware interface. FieldName,
 * ContainData, Tag and Hint are exposed as Qt properties, so a stored form can set them by name;
 * Caption reads and writes the label text directly. cdbText and cdbSetText work on the same text,
 * and the OnDataSave and OnDataGet signals carry the record to handlers after a save or load.
 */
#pragma once

#include "cdbmessage.h"

#include <QLabel>

class Recordset;

// A read-only text bound to a column: a load shows the column's text; a save writes the caption.
class TCDBLabel : public QLabel, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    explicit TCDBLabel(QWidget *parent = nullptr) : QLabel(parent) {}

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    QString Hint;

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }

    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }
    QString cdbText() const override { return text(); }
    void cdbSetText(const QString &value) override { setText(value); }

signals:
    void OnDataSave(QObject *sender, Recordset &record);
    void OnDataGet(QObject *sender, Recordset &record);
};
