#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the application object Qt's readers expect, and the input cut
// into parts.
namespace fuzz {

// A QGuiApplication on the offscreen platform (fonts, images and validators need one), made once.
inline void StartApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at every line that reads "----" (so that one seed can hold several parts).
inline QList<QByteArray> Parts(const QByteArray &input)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = input.indexOf("\n----\n", from);
        if (at < 0) {
            parts << input.mid(from);
            return parts;
        }
        parts << input.mid(from, at - from);
        from = at + 6;
    }
}

} // namespace fuzz
