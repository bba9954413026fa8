#pragma once

#include "cdbmessage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class Recordset;

// The edit base of the data-aware family: saves its text trimmed of blanks, or with Numeric every
// comma removed (an empty numeric text stores NULL); loads the column's text; clears unless
// ContainData. Hint holds the comparison operator used by the condition builder. A Numeric edit
// refuses, as it is typed or pasted, what cannot become a number (NumberTextValidator).
class TCDBCustomEdit : public QLineEdit, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool Numeric MEMBER Numeric)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    explicit TCDBCustomEdit(QWidget *parent = nullptr);

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    bool Numeric = false;
    QString Hint;

    // The value this edit writes into its column.
    QVariant ValueToSave() const;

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

// The masked edit of the forms; EditMask is the input mask of the line edit.
class TCDBEdit : public TCDBCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)

public:
    explicit TCDBEdit(QWidget *parent = nullptr) : TCDBCustomEdit(parent) {}
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString &mask) { setInputMask(mask); }
};

// A multi-line text that saves and loads its whole text.
class TCDBMemo : public QPlainTextEdit, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    explicit TCDBMemo(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    QString Hint;

    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }
    QString cdbText() const override { return toPlainText(); }
    void cdbSetText(const QString &value) override { setPlainText(value); }

signals:
    void OnDataSave(QObject *sender, Recordset &record);
    void OnDataGet(QObject *sender, Recordset &record);
};
