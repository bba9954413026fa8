/*
 * Walks the child widgets of container widgets to deliver data-aware requests, find a control by
 * its field name and build an SQL condition from filled controls. Each level lists only direct
 * widget children, and a widget takes part only when it casts to CDBDataAware; in the recursive
 * walks other widgets are still entered. SendToControls and FindControlByField go depth first in
 * child order, while BuildWhereClause looks only one level down.
 */
#include "controlwalk.h"

#include "cdbdatetimepicker.h"
#include "sqldialect.h"

#include <QToolBar>
#include <QWidget>

namespace {

CDBDataAware *DataAware(QWidget *widget)
{
    // Null stays null, and a widget that does not derive from CDBDataAware also gives null.
    return widget ? dynamic_cast<CDBDataAware *>(widget) : nullptr;
}

QList<QWidget *> ChildWidgets(QWidget *container)
{
    // Children that are not widgets are left out.
    QList<QWidget *> out;
    for (QObject *child : container->children())
        if (child->isWidgetType())
            out << static_cast<QWidget *>(child);
    return out;
}

bool WalkChildren(QWidget *container, const CDBRequest &request, bool recursive, int stopValue)
{
    for (QWidget *child : ChildWidgets(container)) {
        // The child's reply is checked before its own children are visited, so a stopping child
        // ends the walk without entering its subtree.
        if (SendCDBMessage(child, request) == stopValue)
            return true;
        if (recursive && WalkChildren(child, request, true, stopValue))
            return true;
    }
    return false;
}

QWidget *FindIn(QWidget *container, const QString &fieldName, bool recursive)
{
    for (QWidget *child : ChildWidgets(container)) {
        // A tool bar is skipped together with everything inside it.
        if (qobject_cast<QToolBar *>(child))
            continue;
        if (CDBDataAware *aware = DataAware(child)) {
            const QString name = aware->cdbFieldName();
            // An empty field name never matches.
            if (!name.isEmpty() && name == fieldName)
                return child;
        }
        if (recursive)
            if (QWidget *found = FindIn(child, fieldName, true))
                return found;
    }
    return nullptr;
}

}  // namespace

int SendCDBMessage(QWidget *control, const CDBRequest &request)
{
    CDBDataAware *aware = DataAware(control);
    if (!aware)
        return 0;
    switch (request.message) {
    case CDBDataAware::CDBSaveData:
        // With no record the control is not called and the reply is 0; a false return from the
        // control becomes reply 1.
        return request.record && !aware->cdbSaveData(*request.record, request.tag) ? 1 : 0;
    case CDBDataAware::CDBGetData:
        return request.record && !aware->cdbGetData(*request.record, request.tag) ? 1 : 0;
    case CDBDataAware::CDBAppendItemText:
        aware->cdbAppendItemText(request.text);
        return 0;
    case CDBDataAware::CDBClearData:
        aware->cdbClearData();
        return 0;
    case CDBDataAware::CDBSetText:
        aware->cdbSetText(request.text);
        return 0;
    case CDBDataAware::CDBGetFieldName:
    // These two requests make no call and reply 0.
    case CDBDataAware::CDBGetText:
        return 0;
    }
    return 0;
}

int SendToControls(const QList<QWidget *> &containers, const CDBRequest &request, bool recursive, int stopValue)
{
    // Containers are tried in list order; the first stopping reply ends the whole send and later
    // containers are not visited.
    for (QWidget *container : containers)
        if (container && WalkChildren(container, request, recursive, stopValue))
            return stopValue;
    return 0;
}

int SendToControls(const QList<QWidget *> &containers, CDBDataAware::Message message, Recordset *record,
                   bool recursive, int stopValue, int tag)
{
    // The request built here has an empty text.
    CDBRequest request;
    request.message = message;
    request.record = record;
    request.tag = tag;
    return SendToControls(containers, request, recursive, stopValue);
}

QWidget *FindControlByField(const QList<QWidget *> &containers, const QString &fieldName, bool recursive)
{
    // An empty name finds nothing at once.
    if (fieldName.isEmpty())
        return nullptr;
    for (QWidget *container : containers)
        if (container)
            if (QWidget *found = FindIn(container, fieldName, recursive))
                return found;
    return nullptr;
}

QString BuildWhereClause(QWidget *container, const SqlDialect &dialect, const WhereCallback &callback)
{
    if (!container)
        return {};
    QString condition;
    for (QWidget *child : ChildWidgets(container)) {
        CDBDataAware *aware = DataAware(child);
        if (!aware)
            continue;
        const QString text = aware->cdbText();
        if (text.isEmpty())
            continue;
        const QString field = aware->cdbFieldName();
        if (field.isEmpty())
            continue;
        // For every control that passes the text and field checks, a callback takes the place of
        // the Hint-based pieces entirely.
        if (callback) {
            const QString piece = callback(child, field);
            if (!piece.trimmed().isEmpty())
                condition += piece + QStringLiteral(" AND ");
            continue;
        }
        const QString hint = child->property("Hint").toString();
        if (auto *picker = qobject_cast<TCDBDateTimePicker *>(child)) {
            // The picker's own date-time is used, not its text; e.g. field D with Hint ">=" gives
            // D >= followed by the dialect's literal and " AND ".
            condition += field + QLatin1Char(' ') + hint + QLatin1Char(' ')
                         + dialect.dateTimeLiteral(picker->dateTime()) + QStringLiteral(" AND ");
        } else if (hint.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0) {
            // Text ab becomes the quoted prefix pattern ab%.
            condition += field + QStringLiteral(" like ") + dialect.quoteText(text + QLatin1Char('%'))
                         + QStringLiteral(" AND ");
        } else {
            // No space is put between field and Hint here, so e.g. Qty with Hint ">" gives Qty>
            // followed by the quoted text.
            condition += field + hint + QLatin1Char(' ') + dialect.quoteText(text) + QStringLiteral(" AND ");
        }
    }
    // Trimming turns the last " AND " into "AND", which chop then removes; an empty condition
    // stays empty.
    condition = condition.trimmed();
    condition.chop(3);
    return condition;
}
