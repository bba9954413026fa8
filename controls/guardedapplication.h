#pragma once

#include <QApplication>
#include <functional>

// The application object of the program and of its tests: the one place where events are
// dispatched, and the last guard there. An exception that leaves any event handler (a slot, a
// timer, a paint) is caught here instead of ending the process: it is written to the log,
// shown to the operator as a message in Chinese through the dialog service, and the program
// with all its open forms goes on. While that message is up, further stray exceptions are only
// logged, so a handler that fails on every repaint cannot stack boxes.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    using LogSink = std::function<void(const QString &line)>;

    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Where the guard writes what it caught, besides the program's warnings log; the host
    // points it at the database log once the session has started.
    static void setLogSink(LogSink sink);
    // The stray exceptions caught since the start.
    static int caughtCount();

    // The message the operator reads for an exception text that the guard caught.
    static QString messageFor(const QString &detail);

private:
    void caught(QObject *receiver, QEvent *event, const QString &detail);
};
