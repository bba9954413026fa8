#pragma once

#include <QString>
#include <QStringList>

// A field of comma-separated text as RFC 4180 writes it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line break; as it is otherwise. Nothing of the text is dropped.
QString CsvField(const QString &text);
// One record: the fields joined by commas (no line break).
QString CsvRecord(const QStringList &fields);
