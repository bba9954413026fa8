#pragma once

#include <QByteArray>
#include <QIODevice>

// Reading a stream whose length comes from outside (a zip part expands to what its maker wants):
// at most limit bytes are taken; false when the stream holds more or fails.
bool ReadAtMost(QIODevice &device, qint64 limit, QByteArray &out);

// The largest part of a spreadsheet package that is expanded into memory.
inline constexpr qint64 MaxPackagePartBytes = 256LL * 1024 * 1024;
