/*
 * Splits a condition into tokens in one left-to-right pass. Each token carries its kind, its value
 * and the exact source text it came from. Quoted texts, bracketed or double-quoted names, unquoted
 * dates, numbers, words, comparison signs and punctuation each get a kind, and dates are rewritten
 * in a fixed stored form. Anything the grammar never accepts ends the scan at once with an Other
 * or Unclosed token, so the parser refuses at that point and names it.
 */
#include "conditiontokens.h"

#include <QDate>
#include <QRegularExpression>

namespace {

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A date written without quotes at position i: yyyy-M-d, optionally followed by a blank and
// H:mm or H:mm:ss. Its length, or 0 when there is none.
int DateLength(const QString &s, int i)
{
    // \G anchors the match at i, so a date must start exactly there; the time may follow a blank
    // or a T.
    static const QRegularExpression date(QStringLiteral("\\G(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?"));
    const QRegularExpressionMatch m = date.match(s, i);
    if (!m.hasMatch())
        return 0;
    // The pattern allows 2024-13-40. QDate rejects such days, so the text is scanned as a number
    // instead.
    if (!QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid())
        return 0;
    const int end = int(m.capturedEnd(0));
    // 2024-05-01x or 2024-05-011 is no date.
    if (end < s.size() && IsNameChar(s[end]))
        return 0;
    return end - i;
}

// The stored form of a date written without quotes: yyyy-MM-dd or yyyy-MM-dd HH:mm:ss.
QString NormalDate(const QString &written)
{
    const QStringList parts = written.split(QRegularExpression(QStringLiteral("[ T]")));
    const QStringList ymd = parts[0].split(QLatin1Char('-'));
    // Pads each part, so "2024-5-1 9:05" becomes "2024-05-01 09:05:00"; missing seconds become 00.
    QString out = QStringLiteral("%1-%2-%3")
                      .arg(ymd[0].toInt(), 4, 10, QLatin1Char('0'))
                      .arg(ymd[1].toInt(), 2, 10, QLatin1Char('0'))
                      .arg(ymd[2].toInt(), 2, 10, QLatin1Char('0'));
    if (parts.size() > 1) {
        const QStringList hms = parts[1].split(QLatin1Char(':'));
        out += QStringLiteral(" %1:%2:%3")
                   .arg(hms[0].toInt(), 2, 10, QLatin1Char('0'))
                   .arg(hms.value(1).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(hms.value(2).toInt(), 2, 10, QLatin1Char('0'));
    }
    return out;
}

} // namespace

QList<ConditionToken> TokenizeCondition(const QString &s)
{
    QList<ConditionToken> tokens;
    const int n = int(s.size());
    int i = 0;
    auto add = [&](ConditionToken::Kind kind, const QString &text, int from, int to) {
        tokens.append({kind, text, s.mid(from, to - from)});
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == close) {
                    // Inside quotes a doubled closing mark stands for one: 'it''s' yields it's.
                    // Brackets have no such escape, and the first ] closes them.
                    if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += s[i++];
            }
            if (!closed) {
                // An unterminated quote stops the scan, and the token keeps only the opening mark
                // as its text.
                add(ConditionToken::Unclosed, QString(c), start, start + 1);
                return tokens;
            }
            add(c == QLatin1Char('\'') ? ConditionToken::Text : ConditionToken::QuotedName, value, start, i);
            continue;
        }
        // A leading dot counts as a number only when a digit follows, so ".5" is a number and a
        // lone "." becomes Other.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            if (const int length = DateLength(s, i)) {
                i += length;
                add(ConditionToken::Date, NormalDate(s.mid(start, length)), start, i);
                continue;
            }
            // Reads digits, then at most one dot and its fraction, so "1.2.3" yields two numbers,
            // "1.2" and ".3", and the parser then refuses the second.
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // 12abc, 1e5 or 0x1F: not a number this condition takes.
            if (i < n && IsNameChar(s[i])) {
                while (i < n && IsNameChar(s[i]))
                    ++i;
                add(ConditionToken::Other, s.mid(start, i - start), start, i);
                return tokens;
            }
            add(ConditionToken::Number, s.mid(start, i - start), start, i);
            continue;
        }
        if (IsNameChar(c)) {
            while (i < n && IsNameChar(s[i]))
                ++i;
            add(ConditionToken::Word, s.mid(start, i - start), start, i);
            continue;
        }
        // Two-character signs are checked before single ones, so "<=" is not split into "<" and
        // "="; "!=" is stored as "<>".
        const QString two = s.mid(i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("!=") || two == QLatin1String("<=")
            || two == QLatin1String(">=")) {
            i += 2;
            add(ConditionToken::Compare, two == QLatin1String("!=") ? QStringLiteral("<>") : two, start, i);
            continue;
        }
        // Comment openers and the concatenation sign end the scan as an Other token.
        if (two == QLatin1String("--") || two == QLatin1String("/*") || two == QLatin1String("||")) {
            add(ConditionToken::Other, two, start, start + 2);
            return tokens;
        }
        ++i;
        switch (c.unicode()) {
        case '=':
        case '<':
        case '>':
            add(ConditionToken::Compare, QString(c), start, i);
            break;
        case '(':
            add(ConditionToken::Open, QString(c), start, i);
            break;
        case ')':
            add(ConditionToken::Close, QString(c), start, i);
            break;
        case ',':
            add(ConditionToken::Comma, QString(c), start, i);
            break;
        case '-':
            add(ConditionToken::Minus, QString(c), start, i);
            break;
        // Any other sign, such as ';', '+' or '*', ends the scan as an Other token.
        default:
            add(ConditionToken::Other, QString(c), start, i);
            return tokens;
        }
    }
    return tokens;
}
