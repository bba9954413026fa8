#pragma once

#include "cdbmessage.h"

#include <QCheckBox>

class Recordset;

// A check box bound to a column: saves "1" when checked and the empty text when not; a load
// checks it when the column holds "1" (also "true", "-1" or "√"); a clear returns to DefaultChecked.
class TCDBCheckBox : public QCheckBox, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool DefaultChecked MEMBER DefaultChecked)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    explicit TCDBCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    bool DefaultChecked = false;
    QString Hint;

    static bool IsCheckedText(const QString &stored);

    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }
    QString cdbText() const override { return isChecked() ? QStringLiteral("1") : QString(); }
    void cdbSetText(const QString &value) override { setChecked(IsCheckedText(value)); }

signals:
    void OnDataSave(QObject *sender, Recordset &record);
    void OnDataGet(QObject *sender, Recordset &record);
};
