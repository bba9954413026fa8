/*
 * Turns the bytes of an attributes file into name/value pairs, one per line, in file order.
 */
#include "attributefile.h"

#include "datalink.h"

#include <QStringList>

QList<std::pair<QString, QString>> ParseAttributeLines(const QByteArray &bytes)
{
    QList<std::pair<QString, QString>> out;
    const QStringList lines = DecodeTextFile(bytes).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // Only the first "=" splits, so "a=b=c" gives ("a", "b=c"); "=x" has no name and is
        // dropped.
        const QString name = eq < 0 ? line : line.left(eq);
        if (!name.isEmpty())
            out.append({name, eq < 0 ? QString() : line.mid(eq + 1)});
    }
    return out;
}
