/*
 * Resolves an icon from a file name's extension alone, trying theme icons of its MIME type before
 * the platform's file icon provider, so even an unknown type still ends with a generic file icon.
 */
#include "filetypeicon.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

QIcon FileTypeIcon(const QString &fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    for (const QString &name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    QFileIconProvider provider;
    const QIcon byName = provider.icon(QFileInfo(fileName));
    if (!byName.isNull())
        return byName;
    return provider.icon(QFileIconProvider::File);
}
