#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A report condition typed or stored by an operator (the "自定条件" memo, a condition handed to
// a report when it is opened, a reminder's condition), read in a small grammar and written again
// as SQL over the report's own columns with every value bound:
//
//   condition  := term { OR term }            term := factor { AND factor }
//   factor     := NOT factor | ( condition ) | predicate
//   predicate  := operand compare operand
//               | operand [NOT] LIKE operand
//               | operand [NOT] BETWEEN operand AND operand
//               | operand [NOT] IN ( value { , value } )
//               | operand IS [NOT] NULL
//   operand    := column | value               value := [-] number | 'text' | date | DATE 'text'
//   compare    := = | <> | != | < | > | <= | >=
//
// A column is one of the report's own columns (compared without regard to case, written as the
// report spells it). Everything else - sub-queries, UNION, function calls, comments, semicolons,
// arithmetic, another table's columns - is refused, naming the first word not taken.
struct ParsedCondition {
    bool ok = false;
    QString sql;          // the condition with a ? for every value (empty when the text was empty)
    QVariantList values;  // the bound values in order
    QString refusedWord;  // the first word not taken
    QString message;      // the Chinese message shown for a refusal
};

ParsedCondition ParseReportCondition(const QString &condition, const QStringList &columns);

// The message for a condition refused at word (the empty word: the condition ends too early).
QString RefusedConditionMessage(const QString &word);
