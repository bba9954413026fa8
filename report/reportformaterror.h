#pragma once

#include <QString>
#include <stdexcept>

// A template or prepared-report file that cannot be read: damaged, foreign or of a newer version.
class ReportFormatError : public std::runtime_error {
public:
    explicit ReportFormatError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
