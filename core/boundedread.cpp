/*
 * Reads the device in 64 KiB chunks until the stream ends, and fails with out emptied once the
 * total would pass limit.
 */
#include "boundedread.h"

bool ReadAtMost(QIODevice &device, qint64 limit, QByteArray &out)
{
    out.clear();
    constexpr qint64 chunk = 64 * 1024;
    char buffer[chunk];
    for (;;) {
        const qint64 n = device.read(buffer, chunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.size() + n > limit) {
            out.clear();
            return false;
        }
        out.append(buffer, n);
    }
}
