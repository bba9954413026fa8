#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

// A script that is not a well-formed expression.
class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One value of an expression: a number or a text.
struct ExpressionValue {
    bool isText = false;
    long double number = 0;
    QString text;

    static ExpressionValue fromNumber(long double n) { return {false, n, {}}; }
    static ExpressionValue fromText(const QString &t) { return {true, 0, t}; }
    // A text converts with ParseNumber; a text that is not a number throws ConversionError.
    long double toNumber() const;
};

// Evaluates arithmetic over numbers, quoted texts and bracketed variables: numbers, 'texts',
// [names], + - * /, unary signs and parentheses. "+" of two texts joins them. Division by zero
// gives 0, so a line whose divisor is not typed yet computes to nothing instead of failing.
// Every [name] is resolved through the resolver; a name it leaves unresolved counts as 0.
class ExpressionEvaluator {
public:
    // Returns false when the name has no value.
    using Resolver = std::function<bool(const QString &name, QVariant &value)>;

    explicit ExpressionEvaluator(Resolver resolver) : m_resolver(std::move(resolver)) {}

    // Throws ExpressionError on a malformed script, ConversionError on a text used as a number.
    ExpressionValue evaluate(const QString &script) const;
    long double evaluateNumber(const QString &script) const { return evaluate(script).toNumber(); }

private:
    Resolver m_resolver;
};
