/*
 * Reads query results into combos, string lists and trees through pooled queries. ReadColumn
 * collects one column and turns a DbError into error text for the fillers that report failures in
 * a box. ListFieldNames and FillTree let DbError pass on to the caller. FillTree walks a
 * parent-child table level by level, one query per node, and carries the path of values from the
 * root down so that a cycle stops.
 */
#include "listfill.h"

#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Column values of every row of a statement, or the error text of a failing one.
bool ReadColumn(TVXDataSetSpool &pool, const QString &field, const QString &sql, const QVariantList &values,
                QStringList &out, QString &error)
{
    try {
        PooledQuery q(pool, sql, values);
        // An empty field name means the first column. A name the result lacks gives -1 and is
        // reported like a database error.
        const int column = field.isEmpty() ? 0 : q->fieldIndex(field);
        if (column < 0 || column >= q->fieldCount())
            throw DbError(QStringLiteral("Field '%1' not found").arg(field.isEmpty() ? QStringLiteral("0") : field));
        for (q->first(); !q->eof(); q->next())
            out << q->text(column);
        return true;
    } catch (const DbError &e) {
        error = e.message();
        return false;
    }
}

void FillTreeLevel(TVXDataSetSpool &pool, QTreeWidget *tree, QTreeWidgetItem *parent, const QString &sqlFormat,
                   const QString &parentValue, const QString &childField, const QString &parentField,
                   QStringList &path)
{
    // The condition also excludes a row whose parent value equals its own child value.
    QString condition = QStringLiteral("%1=? AND %1<>%2").arg(parentField, childField);
    if (parentValue.isEmpty())
        condition += QStringLiteral(" OR %1 IS NULL ").arg(parentField);
    QString sql = sqlFormat;
    // Every "%s" in the format receives the same condition.
    sql.replace(QLatin1String("%s"), condition);
    QList<QPair<QString, QString>> rows;  // node text, child value
    {
        // An empty value is bound as the empty text, never as NULL.
        PooledQuery q(pool, sql, {parentValue.isNull() ? QStringLiteral("") : parentValue});
        // All rows are gathered and the query's scope closes before any child level is queried.
        for (q->first(); !q->eof(); q->next())
            rows.append({q->text(0), q->text(childField)});
    }
    const QIcon group = tree->style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
    // The parent's value stays on path while its children are filled and is removed afterwards, so
    // path holds exactly the values from the root to this level. A child whose value is already on
    // it, as in A→B→A, gets no children of its own.
    path << parentValue;
    for (const auto &[text, childValue] : rows) {
        auto *node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        if (!path.contains(childValue))
            FillTreeLevel(pool, tree, node, sqlFormat, childValue, childField, parentField, path);
        // The image index is set only after the children are filled, because it depends on whether
        // any were found.
        const int image = node->childCount() > 0 ? 1 : 0;
        node->setData(0, Qt::UserRole, image);
        node->setIcon(0, image ? group : leaf);
    }
    path.removeLast();
}

} // namespace

void FillComboFromTable(TVXDataSetSpool &pool, QComboBox *combo, const QString &table, const QString &field,
                        int groupBy)
{
    combo->clear();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(field, table);
    // Any other groupBy value gives the raw column, with duplicates and in whatever order the
    // database returns it.
    if (groupBy == 1)
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(field);
    QStringList items;
    QString error;
    if (!ReadColumn(pool, {}, sql, {}, items, error)) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + error);
        return;
    }
    combo->addItems(items);
}

void FillListFromField(TVXDataSetSpool &pool, QStringList &list, const QString &fieldName, const QString &sql,
                       const QVariantList &values)
{
    list.clear();
    QString error;
    if (!ReadColumn(pool, fieldName, sql, values, list, error)) {
        // Rows read before the failure are dropped, so a failure never leaves a partial list.
        list.clear();
        ShowInfo(QStringLiteral("读数据失败.提示:") + error);
    }
}

void FillListFromQuery(TVXDataSetSpool &pool, QStringList &list, const QString &sql, const QVariantList &values)
{
    FillListFromField(pool, list, {}, sql, values);
}

void ListFieldNames(TVXDataSetSpool &pool, const QString &table, QStringList &names, QList<QMetaType> *types)
{
    names.clear();
    if (types)
        types->clear();
    // WHERE 1=0 returns no rows, yet the result still describes every column.
    PooledQuery q(pool, QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
    for (int i = 0; i < q->fieldCount(); ++i) {
        names << q->fieldName(i);
        if (types)
            types->append(q->fieldType(i));
    }
}

void FillTree(TVXDataSetSpool &pool, QTreeWidget *tree, QTreeWidgetItem *parent, const QString &sqlFormat,
              const QString &parentValue, const QString &childField, const QString &parentField)
{
    // Each call starts a fresh path, so cycle detection covers this one fill only.
    QStringList path;
    FillTreeLevel(pool, tree, parent, sqlFormat, parentValue, childField, parentField, path);
}
