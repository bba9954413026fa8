#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <stdexcept>

// An amount that does not fit in Money, or an amount divided by zero.
class MoneyOverflow : public std::overflow_error {
public:
    explicit MoneyOverflow(const QString &message)
        : std::overflow_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An amount of money held exactly as a whole number of 1/10 000 in 64 bits (up to about
// ±922 337 203 685 477.5807). Sums, differences and comparisons are exact; a product or quotient
// is rounded half away from zero to four decimals. Binary floating point appears only at the
// boundary (values read from the database, computed factors), where it is rounded to four
// decimals on the 15 significant digits a double holds, so noise such as 1e-12 disappears.
// A result out of range throws MoneyOverflow; nothing wraps around.
class Money {
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units)
    {
        Money m;
        m.m_units = units;
        return m;
    }
    // Text as ParseNumber reads it ("" , blanks and "-" give 0; commas ignored; "." is the point
    // whatever the locale), converted exactly; decimals past the fourth round half away from zero.
    // Text that is not a number throws ConversionError; a number out of range MoneyOverflow.
    static Money parse(const QString &text);
    // Rounded half away from zero to four decimals; NaN, infinity and out of range throw MoneyOverflow.
    static Money fromDouble(long double x);
    // Null and "" give 0; integers exactly; floating point as fromDouble; text as parse.
    static Money fromVariant(const QVariant &value);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    // The double nearest to the amount.
    double toDouble() const;
    // The amount as a double, for binding to a statement.
    QVariant toVariant() const { return toDouble(); }
    // Plain decimal text: "-" when negative, "." as point, no trailing zeros ("1234.5", "0").
    QString toString() const;
    // FormatAmount's patterns and rules, on the exact digits.
    QString format(int decimals, bool thousands, bool showZero) const;

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) { return a.m_units <=> b.m_units; }

    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }

    // Times a quantity, price or rate, rounded half away from zero to four decimals. The factor
    // counts with the 15 significant digits a double holds (0.17 is 0.17, 1/3 is 0.333333333333333).
    Money operator*(long double factor) const;
    friend Money operator*(long double factor, Money m) { return m * factor; }
    // Shares of an amount, rounded half away from zero to four decimals.
    Money operator/(qint64 divisor) const;
    // The ratio of two amounts (for example a part's share of a total).
    long double operator/(Money divisor) const;

private:
    qint64 m_units = 0;
};
