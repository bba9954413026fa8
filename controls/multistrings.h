#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The object a grid cell may carry. The grid owns the objects of its cells and frees them with
// the cell, on Reset and when it is destroyed.
class TCellObject {
public:
    virtual ~TCellObject() = default;
};

// The drop-down list of a bill-grid column: an ordered set of string lists of equal length plus a
// comma-separated list of button captions. List 0 holds the values that go into the cell; the
// further lists are extra columns shown beside them.
class TMultiStrings : public TCellObject {
public:
    TMultiStrings() = default;

    int GetCount() const { return int(m_lists.size()); }
    // Adds empty lists at the end or frees lists from the end.
    void SetCount(int n);
    // Appends an empty list.
    void AddItem();
    void DeleteItem(int i);
    // A copy of list i; the empty list when i is out of range.
    QStringList GetItems(int i) const;
    // Copies strings into list i; nothing when i is out of range.
    void SetItems(int i, const QStringList &strings);
    // Appends a text to list i; nothing when i is out of range.
    void Append(int i, const QString &text);
    // Empties every list, keeps the count.
    void Reset();
    // Number of entries (length of the longest list).
    int RowCount() const;

    QString ButtonText;

private:
    QVector<QStringList> m_lists;
};
