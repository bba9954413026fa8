/*
 * Copies an account set into an empty PostgreSQL database and checks the copy before keeping it.
 * copy() locates the source, refuses a copy onto itself, opens the source (a SQLite file is
 * reopened read-only), and opens the target database, creating it through the server's "postgres"
 * database when the first open fails. copyInto() does all writing in one target transaction: it
 * builds the schema, fills each table from the source, moves the identity counters on, and
 * compares row counts and column sums. Every connection name is owned by a Connections object and
 * removed on any return, and a database created here is dropped again when the copy or its
 * registration fails.
 */
#include "accountsetcopier.h"

#include "accountsetfiles.h"
#include "accountsetcreator.h"
#include "datalink.h"
#include "dberror.h"
#include "schemascript.h"
#include "sqldialect.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

// Each name gets a fresh 128-bit UUID suffix, so the purposes of one copy, and two copies in one
// process, never share a registered connection name: "from" gives "copy-from-" followed by 32 hex
// digits.
QString Connection(const QString &purpose)
{
    return QStringLiteral("copy-") + purpose + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
}

// Closes and removes the named connections on every way out.
class Connections {
public:
    // Runs on every way out of copy(), the early error returns included, so no named connection
    // outlives the copy; database(name, false) fetches the handle without opening a closed one
    // just to close it.
    ~Connections()
    {
        for (const QString &name : m_names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    // Two calls with the same purpose give two different names; copy() relies on this when it
    // retries the target under a new name after a failed open.
    QString add(const QString &purpose)
    {
        m_names << Connection(purpose);
        return m_names.last();
    }

private:
    QStringList m_names;
};

// Values are bound by position in list order. A failed prepare or exec throws DbError carrying the
// driver's text and the first 120 characters of the SQL, so the catch in copyInto can show which
// statement failed.
QSqlQuery Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" (") + sql.left(120) + QLatin1Char(')'));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" (") + sql.left(120) + QLatin1Char(')'));
    return q;
}

// Names are also double-quoted for the SQLite source, which accepts double-quoted identifiers.
QString Quoted(const QString &name) { return QuotedPgIdentifier(name); }

// A column as the target's information_schema describes it; identity is true when is_identity
// reads "YES".
struct Column {
    QString name;
    QString type;  // PostgreSQL data_type
    bool identity = false;
};

// A source value as the target column takes it: SQLite keeps whatever was written in a column,
// so an empty text in a number or time column is no value, and a binary double becomes the
// shortest decimal that reads back as the same double.
QVariant Converted(const QVariant &value, const Column &column)
{
    // A null keeps its type as an empty QVariant of that type, so the bound parameter stays typed
    // while holding no value.
    if (value.isNull())
        return QVariant(value.metaType());
    // text covers "text" as well as "character" and "character varying".
    const bool text = column.type == QLatin1String("text") || column.type.startsWith(QLatin1String("character"));
    // For example "" or "  " read from SQLite for a date or numeric column is bound as an untyped
    // null, not as a string PostgreSQL would reject.
    if (!text && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant();
    // The double is bound as text with at most 15 significant digits: 0.1 goes in as "0.1" and
    // 1e20 as "1e+20", both of which numeric accepts.
    if (column.type == QLatin1String("numeric") && value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    // bytea always receives a QByteArray, whatever type the source handed back, so it is bound as
    // binary.
    if (column.type == QLatin1String("bytea"))
        return value.toByteArray();
    return value;
}

// These are the columns whose sums copyInto compares on both sides; identity columns are left out.
bool IsSummed(const Column &c)
{
    return !c.identity && (c.type == QLatin1String("numeric") || c.type == QLatin1String("double precision"));
}

} // namespace

// Both names are trimmed; a blank name with from "Demo" gives the section "Demo (PostgreSQL)".
AccountSetCopier::AccountSetCopier(CopyRequest request) : m_request(std::move(request))
{
    m_name = m_request.name.trimmed().isEmpty() ? m_request.from.trimmed() + QStringLiteral(" (PostgreSQL)")
                                                : m_request.name.trimmed();
}

// Returns false with *error set on every failure, so error must not be null. Steps run in order:
// locate, compare with the target, check the new name, open the source, open or create the target,
// copy, register.
bool AccountSetCopier::copy(QString *error)
{
    const auto source = LocateAccountSet(m_request.home, m_request.from, error);
    if (!source)
        return false;
    // The target is always treated as PostgreSQL, whatever kind the request carried.
    AccountSetLocation target = m_request.target;
    target.kind = AccountSetLocation::PostgreSQL;
    // Only a PostgreSQL source can be the target itself; the test compares host, port and database
    // as they are written.
    if (source->kind == AccountSetLocation::PostgreSQL && source->host == target.host && source->port == target.port
        && source->database == target.database) {
        *error = QStringLiteral("源和目标是同一个数据库");
        return false;
    }
    if (!CheckNewAccountSet(m_request.home, m_name, false, error))
        return false;
    const QString schemaPath = m_request.schemaPath.isEmpty() ? DefaultSchemaPath() : m_request.schemaPath;

    Connections connections;
    const QString from = connections.add(QStringLiteral("from"));
    // OpenLocation is given a copy of the source location.
    AccountSetLocation readOnly = *source;
    if (!OpenLocation(readOnly, from, error))
        return false;
    if (source->kind == AccountSetLocation::SQLite) {
        // Reopen read-only: the copy never writes the source.
        QSqlDatabase db = QSqlDatabase::database(from, false);
        // SQLite connect options take effect only when opening, so the connection is closed, given
        // read-only mode and a busy timeout of 5000 ms (wait for another writer's lock instead of
        // failing at once), and opened again.
        db.close();
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            *error = QStringLiteral("无法打开数据库 %1: %2").arg(source->describe(), db.lastError().text());
            return false;
        }
    }

    // The target database: made when missing, else it must hold no table.
    bool created = false;
    // Any failure to open is followed by the creation path; when the server itself refuses, the
    // admin connection fails as well and its message is the one reported.
    QString to = connections.add(QStringLiteral("to"));
    if (!OpenLocation(target, to, error)) {
        // The failed name stays registered, so the second attempt uses a fresh one; Connections
        // removes both.
        to = connections.add(QStringLiteral("to"));
        AccountSetLocation admin = target;
        // CREATE DATABASE is sent over a connection to the maintenance database "postgres", since
        // the target does not exist yet.
        admin.database = QStringLiteral("postgres");
        const QString maintenance = connections.add(QStringLiteral("admin"));
        if (!OpenLocation(admin, maintenance, error))
            return false;
        QSqlQuery create(QSqlDatabase::database(maintenance, false));
        // template0 is used so that UTF8 can be chosen regardless of the encoding template1
        // carries.
        if (!create.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(Quoted(target.database)))) {
            *error = QStringLiteral("无法建立数据库 %1: %2").arg(target.describe(), create.lastError().databaseText().simplified());
            return false;
        }
        // Only a database made here is dropped later; an existing empty one is left, emptied again
        // by copyInto's rollback.
        created = true;
        if (!OpenLocation(target, to, error))
            return false;
    }
    // Closes the target connection before the drop and ignores every error; the drop connection is
    // not in Connections, so it is removed right here.
    const auto dropCreated = [&] {
        if (!created)
            return;
        QSqlDatabase::database(to, false).close();
        AccountSetLocation admin = target;
        admin.database = QStringLiteral("postgres");
        const QString name = Connection(QStringLiteral("drop"));
        QString ignored;
        if (OpenLocation(admin, name, &ignored))
            QSqlQuery(QSqlDatabase::database(name, false))
                .exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Quoted(target.database)));
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    };
    if (!copyInto(from, to, error)) {
        dropCreated();
        return false;
    }
    // The data link is only written for the registration, after copyInto has committed.
    DataLink link;
    link.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    link.setValue(QStringLiteral("Data Source"), QStringLiteral("%1:%2").arg(target.host).arg(target.port));
    link.setValue(QStringLiteral("Initial Catalog"), target.database);
    // When registration fails after the commit, a database created here is dropped, while a
    // database that existed before keeps the committed tables.
    if (!RegisterAccountSet(m_request.home, m_name, link, error, target.user, target.password, m_request.savePassword)) {
        dropCreated();
        return false;
    }
    return true;
}

// Returns true only after the target commit. m_report is cleared first and gets one line per table
// as each table is checked. After the rows, each identity column's sequence is set with is_called
// false to MAX+1, so the next key drawn follows the copied ones, and an empty table starts again
// at 1.
bool AccountSetCopier::copyInto(const QString &sourceName, const QString &targetName, QString *error)
{
    QSqlDatabase source = QSqlDatabase::database(sourceName, false);
    QSqlDatabase target = QSqlDatabase::database(targetName, false);
    const bool sourceIsPg = source.driverName() == QLatin1String("QPSQL");
    m_report.clear();
    try {
        {
            // The emptiness check counts tables in every non-system schema and runs before the
            // target transaction starts.
            QSqlQuery tables = Run(target, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                          "WHERE table_schema NOT IN ('pg_catalog','information_schema')"));
            if (tables.next() && tables.value(0).toInt() > 0)
                throw DbError(QStringLiteral("目标数据库中已有数据表, 只能复制到新的或空的数据库中"));
        }
        // One moment of the source: a read transaction held for the whole copy.
        if (sourceIsPg) {
            // PostgreSQL receives BEGIN as SQL so the snapshot is REPEATABLE READ and read-only,
            // and every later SELECT, the final sums included, sees the same data; SQLite uses the
            // driver's transaction, held until the rollback at the end.
            QSqlQuery begin(source);
            if (!begin.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")))
                throw DbError(begin.lastError().text());
        } else if (!source.transaction())
            throw DbError(source.lastError().text());
        // Schema, rows and sequence settings all go into this one transaction; PostgreSQL DDL is
        // transactional, so a rollback leaves the database with no tables.
        if (!target.transaction())
            throw DbError(target.lastError().text());
        const auto dialect = SqlDialect::create(SqlDialect::PostgreSQL);
        // The table list is then read from the target, so the schema file, not the source, decides
        // which tables and columns are copied.
        CreateSchema(target, *dialect, m_request.schemaPath.isEmpty() ? DefaultSchemaPath() : m_request.schemaPath);

        QStringList tableNames;
        // Only public base tables are copied, and the name order is also the order of the report.
        for (QSqlQuery q = Run(target, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema='public' "
                                                       "AND table_type='BASE TABLE' ORDER BY table_name"));
             q.next();)
            tableNames << q.value(0).toString();
        for (const QString &table : tableNames) {
            QList<Column> columns;
            // Columns come in ordinal order; index i in the SELECT, the INSERT and columns[i]
            // refers to the same column throughout.
            for (QSqlQuery q = Run(target,
                                   QStringLiteral("SELECT column_name, data_type, is_identity FROM information_schema.columns "
                                                  "WHERE table_schema='public' AND table_name=? ORDER BY ordinal_position"),
                                   {table});
                 q.next();)
                columns.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString() == QLatin1String("YES")});
            QStringList names, marks;
            for (const Column &c : columns) {
                names << Quoted(c.name);
                marks << QStringLiteral("?");
            }
            // The source table's name as the source spells it (SQLite keeps the case of the DDL).
            QSqlQuery rows = Run(source, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), Quoted(table)));
            // OVERRIDING SYSTEM VALUE lets source keys go in unchanged even into GENERATED ALWAYS
            // identity columns.
            const bool hasIdentity = std::any_of(columns.cbegin(), columns.cend(), [](const Column &c) { return c.identity; });
            QSqlQuery insert(target);
            if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2)%3 VALUES (%4)")
                                    .arg(Quoted(table), names.join(QLatin1Char(',')),
                                         hasIdentity ? QStringLiteral(" OVERRIDING SYSTEM VALUE") : QString(),
                                         marks.join(QLatin1Char(',')))))
                throw DbError(insert.lastError().text());
            // copied is the 1-based row number in the error message and is checked against the
            // source count.
            qint64 copied = 0;
            while (rows.next()) {
                for (int i = 0; i < columns.size(); ++i)
                    insert.bindValue(i, Converted(rows.value(i), columns[i]));
                if (!insert.exec())
                    throw DbError(QStringLiteral("表 %1 第 %2 行: %3").arg(table).arg(copied + 1).arg(insert.lastError().text()));
                ++copied;
            }
            // The identity counters continue after the copied keys.
            for (const Column &c : columns)
                if (c.identity)
                    Run(target, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)")
                                    .arg(Quoted(c.name), Quoted(table)),
                        {Quoted(table), c.name});
            // Both sides counted and summed.
            QStringList aggregates{QStringLiteral("COUNT(*)")};
            // summed runs parallel to aggregates: summed[i] is result column i + 1, after COUNT(*)
            // at 0.
            QList<Column> summed;
            for (const Column &c : columns)
                if (IsSummed(c)) {
                    aggregates << QStringLiteral("SUM(%1)").arg(Quoted(c.name));
                    summed << c;
                }
            // The same SQL runs on both sides; the target side sees the rows it has not yet
            // committed.
            const QString check = QStringLiteral("SELECT %1 FROM %2").arg(aggregates.join(QLatin1Char(',')), Quoted(table));
            QSqlQuery a = Run(source, check), b = Run(target, check);
            if (!a.next() || !b.next())
                throw DbError(QStringLiteral("无法核对表 %1").arg(table));
            // Source count, target count and rows inserted here must all be equal.
            if (a.value(0).toLongLong() != b.value(0).toLongLong() || a.value(0).toLongLong() != copied)
                throw DbError(QStringLiteral("表 %1 的行数不符: 源 %2, 目标 %3").arg(table).arg(a.value(0).toLongLong()).arg(b.value(0).toLongLong()));
            for (int i = 0; i < summed.size(); ++i) {
                // The tolerance is relative with a floor: x = 1,000,000 allows a difference of
                // 1.0, while x = 0.5 allows 0.000001.
                const double x = a.value(i + 1).toDouble(), y = b.value(i + 1).toDouble();
                if (std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x)))
                    throw DbError(QStringLiteral("表 %1 的 %2 合计不符: 源 %3, 目标 %4")
                                      .arg(table, summed[i].name, a.value(i + 1).toString(), b.value(i + 1).toString()));
            }
            // A table of 1200 rows gives a line of its name followed by "1200".
            m_report << QStringLiteral("%1 %2").arg(table).arg(copied);
        }
        // The target commits first; the source transaction only read, so it is ended with a
        // rollback.
        if (!target.commit())
            throw DbError(target.lastError().text());
        if (sourceIsPg)
            QSqlQuery(source).exec(QStringLiteral("ROLLBACK"));
        else
            source.rollback();
        return true;
    } catch (const DbError &e) {
        // The rollback also undoes CREATE SCHEMA, so the target is left as it was found; the lines
        // already added to m_report stay.
        target.rollback();
        if (sourceIsPg)
            QSqlQuery(source).exec(QStringLiteral("ROLLBACK"));
        else
            source.rollback();
        *error = QStringLiteral("复制帐套失败, 目标数据库未作改动: %1").arg(e.message());
        return false;
    }
}
