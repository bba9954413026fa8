#pragma once

#include <QObject>
#include <QString>

// The broadcasts between forms: master data of a kind changed, a bill was printed, a chat message
// arrived. One hub for the whole process, owned by the framework and reached by every module.
class BroadcastHub : public QObject {
    Q_OBJECT
public:
    static BroadcastHub &instance();

signals:
    void masterDataChanged(int kind);
    void billPrinted(QObject *form);
    void chatMessageArrived();
};
