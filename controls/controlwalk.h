#pragma once

#include "cdbmessage.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class Recordset;
class SqlDialect;

// One request of the data-aware protocol as sent to a control: the record for save and load,
// the tag the control must carry, the text for CDBSetText.
struct CDBRequest {
    CDBDataAware::Message message = CDBDataAware::CDBClearData;
    Recordset *record = nullptr;
    int tag = 0;
    QString text;
};

// Delivers a request to one control. Reply 0 = done (or the control takes no part), 1 = failed.
int SendCDBMessage(QWidget *control, const CDBRequest &request);

// Sends the request to every child widget of each container in order (null containers skipped),
// with recursive also into each child's own children. The walk stops at the first reply equal to
// stopValue and returns it; otherwise 0. A child's own reply counts even when it has children.
int SendToControls(const QList<QWidget *> &containers, const CDBRequest &request, bool recursive,
                   int stopValue);
int SendToControls(const QList<QWidget *> &containers, CDBDataAware::Message message, Recordset *record,
                   bool recursive, int stopValue, int tag = 0);

// The first child widget whose field name equals fieldName (tool bars are skipped); with
// recursive, a child's own children are searched right after the child. Null when none.
QWidget *FindControlByField(const QList<QWidget *> &containers, const QString &fieldName, bool recursive);

// Builds one condition piece for a control; an empty (or blank) piece leaves the control out.
using WhereCallback = std::function<QString(QWidget *control, const QString &fieldName)>;

// The condition of the filled condition controls placed directly in container, joined by AND.
// A control takes part when both its text and its field name are not empty. Without a callback
// its Hint property is the operator: a date picker gives field + " " + Hint + " " + its date-time
// literal; Hint "like" (any case) gives a prefix match; any other Hint field + Hint + " " + text.
// Texts are quoted by the dialect. The empty text when no control takes part.
QString BuildWhereClause(QWidget *container, const SqlDialect &dialect, const WhereCallback &callback = {});
