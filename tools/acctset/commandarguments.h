#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The options of one acctset command ("--key value" and flags), checked against what the command
// takes. A password is never taken from the command line.
class CommandArguments {
public:
    // valued: options that take a value; flags: options that stand alone.
    bool parse(const QStringList &arguments, const QStringList &valued, const QStringList &flags, QString *error);

    QString value(const QString &key, const QString &fallback = {}) const { return m_values.value(key, fallback); }
    bool has(const QString &key) const { return m_values.contains(key) || m_flags.contains(key); }
    // A port number 1..65535 (5432 when absent); false with a message.
    bool port(int *port, QString *error) const;

private:
    QMap<QString, QString> m_values;
    QSet<QString> m_flags;
};

// Reads a line from the terminal without echoing it.
QString PromptPassword(const QString &prompt);
// A new password: from the environment variable when set, else typed twice at the terminal. Empty
// with a message when neither gives one or the two typed differ.
QString NewPasswordFromTerminal(const QString &environmentVariable, const QString &prompt, QString *error);
