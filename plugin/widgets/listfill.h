#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TVXDataSetSpool;

// Fillers of lists and trees from queries. Table and column names come from the program's own
// code; every value travels as a bound parameter.

// Replaces the items of combo by the values of field in table, grouped by field when groupBy is 1.
// A failure shows "读数据失败,提示:" + the database's text and leaves the combo empty.
void FillComboFromTable(TVXDataSetSpool &pool, QComboBox *combo, const QString &table, const QString &field,
                        int groupBy);

// Replaces list by column fieldName (or the first column) of every row of sql. A failure shows
// "读数据失败.提示:" + the database's text and leaves the list empty.
void FillListFromField(TVXDataSetSpool &pool, QStringList &list, const QString &fieldName, const QString &sql,
                       const QVariantList &values = {});
void FillListFromQuery(TVXDataSetSpool &pool, QStringList &list, const QString &sql, const QVariantList &values = {});

// The column names of table in column order and, when types is given, their types. No row is
// read. Failures throw DbError.
void ListFieldNames(TVXDataSetSpool &pool, const QString &table, QStringList &names, QList<QMetaType> *types = nullptr);

// Adds below parent (top level when null) the rows of sqlFormat whose parentField is parentValue
// (an empty parentValue also takes NULL), each with its own children found the same way through
// its childField value. sqlFormat holds "%s" where the condition goes; the first column is the
// node's text. A node's image index (Qt::UserRole) is 1 when it got children, else 0; a value
// already on the path from the root is not followed again, so a cycle in the data ends.
// Failures throw DbError.
void FillTree(TVXDataSetSpool &pool, QTreeWidget *tree, QTreeWidgetItem *parent, const QString &sqlFormat,
              const QString &parentValue, const QString &childField, const QString &parentField);
