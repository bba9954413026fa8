#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The lines of a bill form's attributes file (cfg/<form>.att), in file order: "name=value" gives
// (name, value), a line without "=" a name with an empty value; lines without a name are left
// out. The bytes are decoded as DecodeTextFile does; line ends may be "\n" or "\r\n".
QList<std::pair<QString, QString>> ParseAttributeLines(const QByteArray &bytes);
