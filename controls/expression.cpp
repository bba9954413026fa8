/*
 * Recursive-descent evaluator: expression handles + and -, term * and /, and factor handles signs,
 * parentheses and single values, so * and / bind tighter and each level is left associative. One
 * Parser walks the script once, all levels sharing the position m_pos, and any fault throws
 * ExpressionError through fail. Values stay texts until an operator other than text + text needs a
 * number.
 */
#include "expression.h"

#include <charconv>

#include "numberformat.h"

#include <cstdlib>

namespace {

class Parser {
public:
    Parser(const QString &text, const ExpressionEvaluator::Resolver &resolver)
        : m_text(text), m_resolver(resolver) {}

    ExpressionValue parse()
    {
        ExpressionValue v = expression();
        skipBlanks();
        // Text left after a complete expression, as in "1 2", is an error rather than being
        // ignored.
        if (m_pos < m_text.size())
            fail(QStringLiteral("多余的字符"));
        return v;
    }

private:
    ExpressionValue expression()
    {
        ExpressionValue left = term();
        for (;;) {
            const QChar op = peek();
            if (op != u'+' && op != u'-')
                return left;
            ++m_pos;
            const ExpressionValue right = term();
            // Only two texts join: '1'+'2' gives '12', while '1'+2 gives the number 3 through
            // toNumber.
            if (op == u'+' && left.isText && right.isText)
                left = ExpressionValue::fromText(left.text + right.text);
            else if (op == u'+')
                left = ExpressionValue::fromNumber(left.toNumber() + right.toNumber());
            else
                left = ExpressionValue::fromNumber(left.toNumber() - right.toNumber());
        }
    }

    ExpressionValue term()
    {
        ExpressionValue left = factor();
        for (;;) {
            const QChar op = peek();
            if (op != u'*' && op != u'/')
                return left;
            ++m_pos;
            const long double a = left.toNumber();
            const long double b = factor().toNumber();
            if (op == u'*')
                left = ExpressionValue::fromNumber(a * b);
            else
                left = ExpressionValue::fromNumber(b == 0 ? 0 : a / b);
        }
    }

    ExpressionValue factor()
    {
        const QChar c = peek();
        if (c == u'-') {
            ++m_pos;
            // Signs nest by recursion, so "--5" gives 5; a sign always makes the value a number.
            return ExpressionValue::fromNumber(-factor().toNumber());
        }
        if (c == u'+') {
            ++m_pos;
            return ExpressionValue::fromNumber(factor().toNumber());
        }
        if (c == u'(') {
            ++m_pos;
            ExpressionValue v = expression();
            expect(u')');
            return v;
        }
        if (c == u'[')
            return variable();
        if (c == u'\'')
            return text();
        if (c.isDigit() || c == u'.')
            return number();
        // fail never returns, so no value follows.
        fail(m_pos < m_text.size() ? QStringLiteral("意外的字符") : QStringLiteral("表达式不完整"));
    }

    ExpressionValue variable()
    {
        ++m_pos;
        // The name runs to the first ], so a name cannot hold ] and brackets do not nest.
        const qsizetype close = m_text.indexOf(u']', m_pos);
        if (close < 0)
            fail(QStringLiteral("缺少 ]"));
        const QString name = m_text.mid(m_pos, close - m_pos);
        m_pos = close + 1;
        QVariant value;
        // Without a resolver, or when it fails or gives an invalid value, the variable is 0.
        if (!m_resolver || !m_resolver(name, value) || !value.isValid())
            return ExpressionValue::fromNumber(0);
        const int type = value.typeId();
        if (type == QMetaType::QString || type == QMetaType::QByteArray)
            return ExpressionValue::fromText(value.toString());
        return ExpressionValue::fromNumber(static_cast<long double>(value.toDouble()));
    }

    ExpressionValue text()
    {
        ++m_pos;
        QString out;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("缺少 '"));
            const QChar c = m_text.at(m_pos++);
            if (c == u'\'') {
                // A doubled quote inside a text stands for one quote: 'it''s' gives it's.
                if (m_pos < m_text.size() && m_text.at(m_pos) == u'\'') {
                    out += c;
                    ++m_pos;
                    continue;
                }
                return ExpressionValue::fromText(out);
            }
            out += c;
        }
    }

    ExpressionValue number()
    {
        const qsizetype start = m_pos;
        // Digits and dots are taken as one run, so "1.2.3" is read whole and then refused because
        // the conversion stops early.
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        const QString digits = m_text.mid(start, m_pos - start);
        const QByteArray latin = digits.toLatin1();
        long double v = 0;
        // from_chars reads "." whatever the C library's locale says.
        const auto res = std::from_chars(latin.constData(), latin.constData() + latin.size(), v);
        if (res.ec != std::errc() || res.ptr != latin.constData() + latin.size())
            fail(QStringLiteral("错误的数字 ") + digits);
        return ExpressionValue::fromNumber(v);
    }

    QChar peek()
    {
        skipBlanks();
        // At the end a null QChar is returned, which matches no operator and so ends every loop.
        return m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
    }

    void expect(QChar c)
    {
        if (peek() != c)
            fail(QStringLiteral("缺少 ") + c);
        ++m_pos;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    [[noreturn]] void fail(const QString &what) const
    {
        // The position is reported counting from 1, and the whole script is quoted in the message.
        throw ExpressionError(QStringLiteral("表达式错误(%1,位置 %2): %3").arg(what).arg(m_pos + 1).arg(m_text));
    }

    // These refer to the caller's script and resolver; a Parser lives only inside one evaluate
    // call.
    const QString &m_text;
    const ExpressionEvaluator::Resolver &m_resolver;
    qsizetype m_pos = 0;
};

}  // namespace

long double ExpressionValue::toNumber() const
{
    return isText ? ParseNumber(text) : number;
}

ExpressionValue ExpressionEvaluator::evaluate(const QString &script) const
{
    return Parser(script, m_resolver).parse();
}
