#pragma once

#include <QObject>
#include <QString>

// The table description of a bill form (its FILEINFO): header table, bill-number column, bill
// name and line table, with three free integers and a Tag whose bit 1 lets a bill be saved
// without lines. It has no behaviour of its own.
class TCDBBillInfo2 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString KeyFieldName MEMBER KeyFieldName)
    Q_PROPERTY(QString BillName MEMBER BillName)
    Q_PROPERTY(QString ItemTableName MEMBER ItemTableName)
    Q_PROPERTY(int ID1 MEMBER ID1)
    Q_PROPERTY(int ID2 MEMBER ID2)
    Q_PROPERTY(int ID3 MEMBER ID3)
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    explicit TCDBBillInfo2(QObject *parent = nullptr) : QObject(parent) {}

    QString TableName;
    QString KeyFieldName;
    QString BillName;
    QString ItemTableName;
    int ID1 = 0;
    int ID2 = 0;
    int ID3 = 0;
    int Tag = 0;

    // Bit of value 1 of Tag: the bill may be saved without lines.
    bool AllowsEmptyBill() const { return (Tag & 1) != 0; }
};

// The table description of a master-data or bill-list form.
class TCDBInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString KeyFieldName MEMBER KeyFieldName)
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    explicit TCDBInfo(QObject *parent = nullptr) : QObject(parent) {}

    QString TableName;
    QString KeyFieldName;
    int Tag = 0;
};
