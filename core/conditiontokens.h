#pragma once

#include <QList>
#include <QString>

// The words of a report condition as an operator types it: names, numbers, quoted texts, dates,
// comparison signs, parentheses and commas. Anything else becomes a token of kind Other, so that
// the parser can name it when it refuses the condition.
struct ConditionToken {
    enum Kind {
        Word,        // a name or a keyword: letters, digits and '_' (Chinese letters included)
        QuotedName,  // "name" or [name]
        Number,      // 12, 12.5, .5
        Text,        // 'text' ('' inside for a quote)
        Date,        // 2024-05-01 or 2024-05-01 08:30[:00], written without quotes
        Compare,     // = <> != < > <= >=
        Open,        // (
        Close,       // )
        Comma,       // ,
        Minus,       // - (a sign before a number)
        Other,       // anything the condition does not take: ; -- /* . + * || and so on
        Unclosed,    // a quote or bracket that is never closed
    };
    Kind kind = Other;
    QString text;    // the value: a name without its quotes, a text without its quotes
    QString source;  // the token as written, for messages
};

// Splits the condition into tokens. Never fails: what it cannot read comes back as Other or
// Unclosed, and the tokens stop there.
QList<ConditionToken> TokenizeCondition(const QString &condition);
