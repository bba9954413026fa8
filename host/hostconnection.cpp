/*
 * Keeps one named Qt SQL connection for the host and lends it to the pool. select only records the
 * data-link file and drops any open connection. ensureOpen opens it when asked: it reads the link
 * file and login.ini from the home folder, adds user and password where the link has none, and
 * hands database and dialect to the pool. closeCurrent detaches the pool before it closes and
 * removes the named connection.
 */
#include "hostconnection.h"

#include "accountsets.h"
#include "datalink.h"
#include "datasetspool.h"
#include "dberror.h"
#include "homefolder.h"
#include "sqldialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

HostConnection::HostConnection(TVXDataSetSpool &pool) : m_pool(pool) {}

HostConnection::~HostConnection() { closeCurrent(); }

QString HostConnection::connectionName() { return QStringLiteral("paxmor-host"); }

void HostConnection::closeCurrent()
{
    // The pool is detached first, so it keeps no handle to the connection about to be removed.
    m_pool.setDatabase(QSqlDatabase(), nullptr);
    if (QSqlDatabase::contains(connectionName())) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName());
    }
    m_opened = false;
}

void HostConnection::select(const QString &dataLinkFile)
{
    // Choosing the same file while it is open changes nothing; while closed, even the same file
    // clears the last error.
    if (dataLinkFile == m_dataLink && m_opened)
        return;
    closeCurrent();
    m_dataLink = dataLinkFile;
    m_lastError.clear();
}

bool HostConnection::isOpen() const { return m_opened; }

bool HostConnection::ensureOpen(QString *error)
{
    if (m_opened)
        return true;
    const QString path = HomePath(m_dataLink);
    try {
        if (!QFileInfo::exists(path))
            throw DbError(QStringLiteral("找不到数据连接文件 %1").arg(QDir::toNativeSeparators(path)));
        const auto link = DataLink::read(path);
        if (!link)
            throw DbError(QStringLiteral("无法读取数据连接文件 %1").arg(QDir::toNativeSeparators(path)));
        LoginIni login;
        QString loginError;
        if (!login.read(HomePath(QStringLiteral("login.ini")), &loginError, m_dataLink))
            throw DbError(loginError);
        DataLink effective = *link;
        // Credentials from login.ini are used only when the link names none and the provider has a
        // known dialect other than SQLite.
        if (effective.userId().isEmpty() && SqlDialect::forProvider(effective.provider()) &&
            SqlDialect::forProvider(effective.provider())->kind() != SqlDialect::SQLite) {
            effective.setValue(QStringLiteral("User ID"), login.userName);
            effective.setValue(QStringLiteral("Password"), login.password);
        }
        DataLinkConnection opened = OpenDataLink(effective, HomeFolder(), connectionName());
        m_pool.setDatabase(opened.db, std::move(opened.dialect));
        m_opened = true;
        return true;
    } catch (const DbError &e) {
        // Every DbError from the steps above becomes false with its message; m_opened stays false,
        // so the next call tries again.
        m_lastError = e.message();
        if (error)
            *error = m_lastError;
        return false;
    }
}
