/*
 * Turns an operator's condition into SQL by recursive descent over the tokens from
 * TokenizeCondition. condition handles OR, term handles AND, factor handles NOT and parentheses,
 * and predicate handles the comparison forms. Columns are checked against the report's list and
 * written through ReportColumnSql. Every literal is appended to values and replaced by a ?, so
 * values follow the order of the ? marks. Any rule not met throws Refusal with the source text of
 * the token reached, and ParseReportCondition turns it into the message.
 */
#include "conditionparser.h"

#include "conditiontokens.h"
#include "reportcolumns.h"

namespace {

// Deeper nesting than this is no condition anyone types; it is refused rather than recursed.
constexpr int kMaxDepth = 64;
// Longer texts are refused before they are read.
constexpr int kMaxLength = 8000;

// Thrown to leave parsing from any depth; word is empty when the tokens ran out.
struct Refusal {
    QString word;
};

class Parser {
public:
    // Keeps references to the token and column lists, so both must outlive the parser, as they do
    // inside ParseReportCondition.
    Parser(const QList<ConditionToken> &tokens, const QStringList &columns) : m_tokens(tokens), m_columns(columns) {}

    // OR joins terms without added parentheses; AND binds tighter because term takes it first, the
    // same precedence SQL gives the output.
    QString condition(int depth)
    {
        QString sql = term(depth);
        while (keyword("OR")) {
            ++m_at;
            sql += QStringLiteral(" OR ") + term(depth);
        }
        return sql;
    }

    bool atEnd() const { return m_at >= m_tokens.size(); }
    const ConditionToken &current() const { return m_tokens[m_at]; }
    QVariantList values;

private:
    QString term(int depth)
    {
        QString sql = factor(depth);
        while (keyword("AND")) {
            ++m_at;
            sql += QStringLiteral(" AND ") + factor(depth);
        }
        return sql;
    }

    QString factor(int depth)
    {
        // Depth grows only through NOT and parentheses, so 65 nested "(" or NOTs are refused
        // instead of recursing further.
        if (depth > kMaxDepth)
            refuse();
        if (keyword("NOT")) {
            ++m_at;
            return QStringLiteral("NOT ") + factor(depth + 1);
        }
        if (is(ConditionToken::Open)) {
            ++m_at;
            const QString inner = condition(depth + 1);
            expect(ConditionToken::Close);
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        return predicate();
    }

    QString predicate()
    {
        const QString left = operand();
        if (is(ConditionToken::Compare)) {
            const QString op = current().text;
            ++m_at;
            return left + QLatin1Char(' ') + op + QLatin1Char(' ') + operand();
        }
        if (keyword("IS")) {
            ++m_at;
            QString sql = left + QStringLiteral(" IS ");
            if (keyword("NOT")) {
                ++m_at;
                sql += QStringLiteral("NOT ");
            }
            if (!keyword("NULL"))
                refuse();
            ++m_at;
            return sql + QStringLiteral("NULL");
        }
        // This NOT belongs to the operator: "a NOT LIKE 'x%'" gives "a NOT LIKE ?". A NOT followed
        // by none of LIKE, BETWEEN or IN reaches refuse().
        QString negation;
        if (keyword("NOT")) {
            ++m_at;
            negation = QStringLiteral("NOT ");
        }
        if (keyword("LIKE")) {
            ++m_at;
            return left + QLatin1Char(' ') + negation + QStringLiteral("LIKE ") + operand();
        }
        if (keyword("BETWEEN")) {
            ++m_at;
            QString sql = left + QLatin1Char(' ') + negation + QStringLiteral("BETWEEN ") + operand();
            // The AND inside BETWEEN is taken here, so term never reads it as a conjunction.
            if (!keyword("AND"))
                refuse();
            ++m_at;
            return sql + QStringLiteral(" AND ") + operand();
        }
        if (keyword("IN")) {
            ++m_at;
            expect(ConditionToken::Open);
            // IN takes only values, not columns: "a IN (b)" is refused, naming b.
            QStringList items{value()};
            while (is(ConditionToken::Comma)) {
                ++m_at;
                items << value();
            }
            expect(ConditionToken::Close);
            return left + QLatin1Char(' ') + negation + QStringLiteral("IN (") + items.join(QStringLiteral(", "))
                   + QLatin1Char(')');
        }
        refuse();
    }

    QString operand()
    {
        if (!atEnd() && (is(ConditionToken::Word) || is(ConditionToken::QuotedName))) {
            // DATE, NULL and NOT go to value(). There DATE starts a date literal, while NULL and
            // NOT are refused, naming them.
            if (is(ConditionToken::Word) && (keyword("DATE") || keyword("NULL") || keyword("NOT")))
                return value();
            const QString column = OwnReportColumn(current().text, m_columns);
            if (!column.isEmpty()) {
                ++m_at;
                return ReportColumnSql(column);
            }
            // Not a column of this report: a function, another table's column, a keyword.
            refuse();
        }
        return value();
    }

    QString value()
    {
        if (atEnd())
            refuse();
        const ConditionToken &t = current();
        switch (t.kind) {
        case ConditionToken::Minus:
            ++m_at;
            if (!is(ConditionToken::Number))
                refuse();
            // The minus was already passed and number() passes the digits, so "-5" binds -5.
            return number(QLatin1Char('-') + current().text);
        case ConditionToken::Number:
            return number(t.text);
        case ConditionToken::Text:
        case ConditionToken::Date:
            values << Bound(t.text);
            ++m_at;
            return QStringLiteral("?");
        case ConditionToken::Open:
            // A parenthesis where a value belongs opens a sub-query: name what follows it.
            if (m_at + 1 < m_tokens.size() && m_tokens[m_at + 1].kind == ConditionToken::Word)
                refuse(m_tokens[m_at + 1].source);
            refuse();
        case ConditionToken::Word:
            if (keyword("DATE")) {
                ++m_at;
                if (!is(ConditionToken::Text) && !is(ConditionToken::Date))
                    refuse();
                values << Bound(current().text);
                ++m_at;
                return QStringLiteral("?");
            }
            refuse();
        default:
            refuse();
        }
    }

    // A text is bound as a text even when empty: a null string would be bound as NULL.
    static QString Bound(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

    QString number(const QString &text)
    {
        ++m_at;
        bool whole = false;
        const qlonglong n = text.toLongLong(&whole);
        if (whole) {
            values << n;
        } else {
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (!ok)
                refuse(text);
            values << d;
        }
        return QStringLiteral("?");
    }

    bool is(ConditionToken::Kind kind) const { return !atEnd() && current().kind == kind; }
    bool keyword(const char *word) const
    {
        return is(ConditionToken::Word) && current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expect(ConditionToken::Kind kind)
    {
        if (!is(kind))
            refuse();
        ++m_at;
    }
    // The token's source text is named, not its parsed text, so a quoted name appears with its
    // quotes.
    [[noreturn]] void refuse() const { throw Refusal{atEnd() ? QString() : current().source}; }
    [[noreturn]] static void refuse(const QString &word) { throw Refusal{word}; }

    const QList<ConditionToken> &m_tokens;
    const QStringList &m_columns;
    int m_at = 0;
};

} // namespace

QString RefusedConditionMessage(const QString &word)
{
    const QString rule = QStringLiteral("查询条件只能由本报表的栏目、比较符号(= <> < > <= >=)、LIKE、BETWEEN、IN(…)、"
                                        "AND、OR、NOT、括号、数字、引号中的文字和日期组成");
    // An empty word means the tokens ran out, so the shorter message without a word is used.
    if (word.isEmpty())
        return QStringLiteral("查询条件不完整。") + rule;
    return QStringLiteral("查询条件不能含有“") + word + QStringLiteral("”。") + rule;
}

ParsedCondition ParseReportCondition(const QString &condition, const QStringList &columns)
{
    ParsedCondition out;
    // A blank condition succeeds with empty sql and no values.
    if (condition.trimmed().isEmpty()) {
        out.ok = true;
        return out;
    }
    if (condition.size() > kMaxLength) {
        // Only the first 20 characters are named, which keeps the message short.
        out.refusedWord = condition.left(20);
        out.message = QStringLiteral("查询条件太长(最多 %1 个字符)").arg(kMaxLength);
        return out;
    }
    const QList<ConditionToken> tokens = TokenizeCondition(condition);
    Parser parser(tokens, columns);
    try {
        const QString sql = parser.condition(0);
        // Tokens left after a full condition are refused at the first one: "a = 1 b" names b.
        if (!parser.atEnd())
            throw Refusal{parser.current().source};
        out.ok = true;
        out.sql = sql;
        out.values = parser.values;
    } catch (const Refusal &refusal) {
        out.refusedWord = refusal.word;
        out.message = RefusedConditionMessage(refusal.word);
    }
    return out;
}
