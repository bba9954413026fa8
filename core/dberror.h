#pragma once

#include <QString>
#include <stdexcept>

// A failure reported by the database or by the data layer; what() carries the database's own text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &nativeCode = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode) {}
    QString message() const { return m_message; }
    QString nativeCode() const { return m_nativeCode; }

private:
    QString m_message;
    QString m_nativeCode;
};

// A text that is not a number where a number is expected.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
