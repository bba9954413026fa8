/*
 * Expands text by replacing each bracketed expression with its value. expandWith finds each '['
 * and its matching ']' via closingBracket and hands the inside to a callback; expand plugs in
 * evaluate. evaluate resolves page and line counters, the total-pages marker, environment values,
 * date and time, and environment functions. Function calls are split into parameters by splitCall,
 * and those parameters can themselves be expanded first.
 */
#include "expressionexpander.h"

#include "reportenvironment.h"

#include <QDate>
#include <QTime>

const QString ExpressionExpander::TotalPagesMarker = QStringLiteral("\x01TOTALPAGES\x01");

namespace {

// Letters (any script), digits and underscore are allowed, but the name may not start with a
// digit.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return !name[0].isDigit();
}

} // namespace

// Quotes toggle only inside brackets, and brackets inside quotes are ignored. For "[a']'b]" the
// result is the index of the last ']'. If the brackets never balance, the result is -1.
int ExpressionExpander::closingBracket(const QString &text, int start)
{
    int depth = 0;
    bool quoted = false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') && depth > 0) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('[')) {
            ++depth;
        } else if (!quoted && c == QLatin1Char(']')) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// An unmatched '[' copies the rest of the text verbatim. For example, "x[A]y[B" becomes "x", then
// A's value, then "y[B".
QString ExpressionExpander::expandWith(const QString &text, const std::function<QString(const QString &)> &evaluate)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), i);
        const int close = open < 0 ? -1 : closingBracket(text, open);
        if (close < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        out += evaluate(text.mid(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

QString ExpressionExpander::expand(const QString &text) const
{
    return expandWith(text, [this](const QString &expression) { return evaluate(expression); });
}

// Counters and the total-pages marker are checked before the environment, so it cannot override
// them; DATE and TIME come after it, so an environment value wins. Built-ins match
// case-insensitively, while the environment receives the trimmed name in its own case. Anything
// unresolved yields an empty string.
QString ExpressionExpander::evaluate(const QString &expression) const
{
    const QString name = expression.trimmed();
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE#"))
        return QString::number(m_page);
    if (upper == QLatin1String("TOTALPAGES#"))
        return TotalPagesMarker;
    if (upper == QLatin1String("LINE#"))
        return QString::number(m_line);
    QString value;
    if (m_environment && m_environment->getValue(name, value))
        return value;
    if (upper == QLatin1String("DATE"))
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (upper == QLatin1String("TIME"))
        return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QString function;
    QStringList params;
    if (m_environment && splitCall(name, function, params)) {
        const QString upperFunction = function.toUpper();
        if (m_environment->expandsParameters(upperFunction))
            for (QString &p : params)
                p = expand(p);
        if (m_environment->callFunction(upperFunction, params, value))
            return value;
    }
    return {};
}

// Needs a '(' after at least one character and a trailing ')', with an identifier before the '('.
// Commas split parameters only outside quotes and nested ()/[]. For example, "F(a, 'x,y', G(b,c))"
// gives "a", "'x,y'" and "G(b,c)". "F()" gives no parameters, and "F(,)" gives two empty ones.
bool ExpressionExpander::splitCall(const QString &expression, QString &name, QStringList &params)
{
    const QString text = expression.trimmed();
    const int open = text.indexOf(QLatin1Char('('));
    if (open <= 0 || !text.endsWith(QLatin1Char(')')))
        return false;
    name = text.left(open).trimmed();
    if (!isIdentifier(name))
        return false;
    params.clear();
    const QString inner = text.mid(open + 1, text.size() - open - 2);
    QString current;
    int depth = 0;
    bool quoted = false;
    for (QChar c : inner) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char('[')))
            ++depth;
        else if (!quoted && (c == QLatin1Char(')') || c == QLatin1Char(']')))
            --depth;
        if (c == QLatin1Char(',') && !quoted && depth == 0) {
            params << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty() || !params.isEmpty())
        params << current.trimmed();
    return true;
}

// Strips one pair of enclosing single quotes and trims the inside, so "' ab '" becomes "ab". A
// lone "'" is returned as is.
QString ExpressionExpander::unquote(const QString &param)
{
    const QString t = param.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).trimmed();
    return t;
}
