#pragma once

#include <QObject>

class QWidget;
class TVXDataSetSpool;

// Ends the run when the pool's database connection is gone: once armed (after the login), the
// first statement that fails for that reason leads to "网络通讯失败,系统将退出" and the main
// window is asked to close. Both happen after the failing call has returned to its caller.
class ConnectionLossWatcher : public QObject {
    Q_OBJECT
public:
    ConnectionLossWatcher(TVXDataSetSpool &pool, QWidget *mainWindow);
    ~ConnectionLossWatcher() override;

    void arm() { m_armed = true; }
    bool connectionLost() const { return m_lost; }

private:
    void lost(const QString &connectionName);

    TVXDataSetSpool &m_pool;
    QWidget *m_mainWindow;
    bool m_armed = false;
    bool m_lost = false;
};
