#pragma once

#include <QIcon>
#include <QString>

// The icon the desktop shows for files of this name's type: the icon theme's icon of its MIME
// type (found by the name alone; the file need not exist), then the generic icon of that type,
// then the icon provider's icon for the name, then the plain file icon.
QIcon FileTypeIcon(const QString &fileName);
