/*
 * Turns a lost database connection into one deferred message followed by a close of the main
 * window.
 */
#include "connectionloss.h"

#include "connectionwatch.h"
#include "datasetspool.h"
#include "dialogservice.h"

#include <QSqlDatabase>
#include <QTimer>
#include <QWidget>

ConnectionLossWatcher::ConnectionLossWatcher(TVXDataSetSpool &pool, QWidget *mainWindow)
    : m_pool(pool), m_mainWindow(mainWindow)
{
    ConnectionWatch::setLostHandler([this](const QString &connectionName, const QString &) { lost(connectionName); });
}

ConnectionLossWatcher::~ConnectionLossWatcher()
{
    ConnectionWatch::setLostHandler({});
}

void ConnectionLossWatcher::lost(const QString &connectionName)
{
    // Losses on other connections, losses before arm, and any loss after the first are ignored.
    if (!m_armed || m_lost || connectionName != m_pool.database().connectionName())
        return;
    m_lost = true;
    // Because the timer is tied to this object, the pending message is dropped if the watcher is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        DialogService::instance().showMessage(QStringLiteral("网络通讯失败,系统将退出"));
        m_mainWindow->close();
    });
}
