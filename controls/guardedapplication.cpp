/*
 * Keeps an exception that escapes event dispatch from ending the process: notify wraps the normal
 * dispatch, and caught counts each failure, writes one line to qCritical and to the optional sink,
 * then shows a message through the dialog service. The sink, the counter and the showing flag live
 * at file scope and are shared by every use. A failure caught while that message is being shown is
 * only logged.
 */
#include "guardedapplication.h"

#include "datetyping.h"
#include "dialogservice.h"

#include <QEvent>
#include <QMetaEnum>
#include <exception>

namespace {

GuardedApplication::LogSink &Sink()
{
    // Built on first use, so setLogSink can be called before or after the application object
    // exists.
    static GuardedApplication::LogSink sink;
    return sink;
}

int g_caught = 0;
// Set while the message is being shown; an exception caught meanwhile is logged but gets no second
// box.
bool g_showing = false;

bool HasChinese(const QString &text)
{
    // Looks for any character in the CJK Unified Ideographs block, U+4E00 to U+9FFF.
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    DateTyping::installEverywhere();
}

void GuardedApplication::setLogSink(LogSink sink) { Sink() = std::move(sink); }

int GuardedApplication::caughtCount() { return g_caught; }

QString GuardedApplication::messageFor(const QString &detail)
{
    // The data layer and the number routines speak Chinese; anything else is shown as a detail.
    if (HasChinese(detail))
        return QStringLiteral("操作未能完成:") + detail;
    return QStringLiteral("操作未能完成,程序内部出错(详情已写入日志)。");
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        caught(receiver, event, QString::fromUtf8(e.what()));
    } catch (...) {
        caught(receiver, event, QStringLiteral("未知异常"));
    }
    // Reached only after a catch, so the event counts as not handled.
    return false;
}

void GuardedApplication::caught(QObject *receiver, QEvent *event, const QString &detail)
{
    ++g_caught;
    // A null event looks up type 0; a type with no name gives a null key, which is printed as '?'.
    const char *eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(event ? event->type() : 0);
    const QString line = QStringLiteral("未处理的异常 (%1 → %2 %3): %4")
                             .arg(QString::fromLatin1(eventName ? eventName : "?"),
                                  receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?"),
                                  receiver ? receiver->objectName() : QString(), detail);
    qCritical("%s", qPrintable(line));
    if (Sink()) {
        // A throwing sink is caught here, because an exception leaving this handler would escape
        // notify itself.
        try {
            Sink()(line);
        } catch (...) {
            qCritical("the log of the stray exception failed as well");
        }
    }
    if (g_showing)
        return;
    g_showing = true;
    try {
        DialogService::instance().showInfo(messageFor(detail));
    } catch (...) {
        qCritical("the message of the stray exception failed");
    }
    g_showing = false;
}
