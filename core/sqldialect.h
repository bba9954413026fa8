#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// What differs between the database kinds; every statement of the system is written once in
// portable SQL and asks the dialect for these pieces.
class SqlDialect {
public:
    enum Kind { SQLite, PostgreSQL, SqlServer };

    virtual ~SqlDialect() = default;
    virtual Kind kind() const = 0;
    virtual QString name() const = 0;
    // Qt SQL driver name for this kind.
    virtual QString driverName() const = 0;

    // The statement limited to its first n rows.
    virtual QString limitRows(const QString &select, int n) const = 0;
    // A date-time literal that can follow a comparison operator (MakeDateTimeString).
    virtual QString dateTimeLiteral(const QDateTime &value) const = 0;
    // The stored text/value form of a date-time (what the program binds for date-time columns).
    virtual QVariant dateTimeValue(const QDateTime &value) const = 0;
    // A text value quoted as an SQL string literal, for the few places where a whole condition
    // text must travel; everything else binds its values.
    virtual QString quoteText(const QString &value) const;
    // Column definition of an automatic integer key.
    virtual QString identityColumn(const QString &column) const = 0;
    // The neutral column types of the schema description, and this engine's type for each;
    // `keyed` text is part of a key or an index (engines that cannot index unbounded text bound it).
    enum ColumnType { Text, Integer, Numeric, Double, Blob, DateTime };
    virtual QString columnType(ColumnType type, bool keyed) const = 0;
    // What makes a column that may be NULL unique among its filled values: "" when a UNIQUE
    // constraint does it (it admits many NULLs), otherwise a statement to run after the table.
    virtual QString uniqueWhenFilledIndex(const QString &table, const QString &column) const;
    // INSERT that does nothing when a row with the same conflict key exists.
    virtual QString insertIgnore(const QString &table, const QStringList &columns,
                                 const QStringList &conflictColumns) const = 0;
    // INSERT or UPDATE of the non-key columns when a row with the same key exists.
    virtual QString upsert(const QString &table, const QStringList &columns,
                           const QStringList &keyColumns) const = 0;
    // Whether the error is a violation of a unique or primary key.
    virtual bool isUniqueViolation(const QString &nativeCode, const QString &text) const = 0;
    // A statement with one bound value, the name of a lock, that takes that lock until the open
    // transaction ends, so that stations taking the same name queue up; "" where the engine needs
    // none (SQLite: one writer at a time anyway).
    virtual QString transactionLock() const { return {}; }
    // Statements that set a savepoint in the open transaction, roll back to it and release it
    // ("" when the engine has nothing to run).
    virtual QString savepoint(const QString &name) const { return QStringLiteral("SAVEPOINT ") + name; }
    virtual QString rollbackToSavepoint(const QString &name) const { return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name; }
    virtual QString releaseSavepoint(const QString &name) const { return QStringLiteral("RELEASE SAVEPOINT ") + name; }

    // The dialect for a data-link provider name (SQLite, PostgreSQL, SQLOLEDB, MSOLEDBSQL, ODBC).
    static std::unique_ptr<SqlDialect> forProvider(const QString &provider);
    static std::unique_ptr<SqlDialect> create(Kind kind);
};

// SQLite: date-times are ISO text "yyyy-MM-dd HH:mm:ss" so that text order is time order.
class SqliteDialect final : public SqlDialect {
public:
    Kind kind() const override { return SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QString limitRows(const QString &select, int n) const override;
    QString dateTimeLiteral(const QDateTime &value) const override;
    QVariant dateTimeValue(const QDateTime &value) const override;
    QString identityColumn(const QString &column) const override;
    QString columnType(ColumnType type, bool keyed) const override;
    QString insertIgnore(const QString &table, const QStringList &columns,
                         const QStringList &conflictColumns) const override;
    QString upsert(const QString &table, const QStringList &columns,
                   const QStringList &keyColumns) const override;
    bool isUniqueViolation(const QString &nativeCode, const QString &text) const override;
};

// PostgreSQL: native timestamp columns.
class PostgresDialect final : public SqlDialect {
public:
    Kind kind() const override { return PostgreSQL; }
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    QString limitRows(const QString &select, int n) const override;
    QString dateTimeLiteral(const QDateTime &value) const override;
    QVariant dateTimeValue(const QDateTime &value) const override;
    QString identityColumn(const QString &column) const override;
    QString columnType(ColumnType type, bool keyed) const override;
    QString insertIgnore(const QString &table, const QStringList &columns,
                         const QStringList &conflictColumns) const override;
    QString upsert(const QString &table, const QStringList &columns,
                   const QStringList &keyColumns) const override;
    bool isUniqueViolation(const QString &nativeCode, const QString &text) const override;
    QString transactionLock() const override { return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"); }
};

// SQL Server through ODBC.
class SqlServerDialect final : public SqlDialect {
public:
    Kind kind() const override { return SqlServer; }
    QString name() const override { return QStringLiteral("SQL Server"); }
    QString driverName() const override { return QStringLiteral("QODBC"); }
    QString limitRows(const QString &select, int n) const override;
    QString dateTimeLiteral(const QDateTime &value) const override;
    QVariant dateTimeValue(const QDateTime &value) const override;
    QString identityColumn(const QString &column) const override;
    QString columnType(ColumnType type, bool keyed) const override;
    QString uniqueWhenFilledIndex(const QString &table, const QString &column) const override;
    QString insertIgnore(const QString &table, const QStringList &columns,
                         const QStringList &conflictColumns) const override;
    QString upsert(const QString &table, const QStringList &columns,
                   const QStringList &keyColumns) const override;
    bool isUniqueViolation(const QString &nativeCode, const QString &text) const override;
    QString transactionLock() const override
    {
        return QStringLiteral("EXEC sp_getapplock @Resource=?, @LockMode='Exclusive', @LockOwner='Transaction'");
    }
    QString savepoint(const QString &name) const override { return QStringLiteral("SAVE TRANSACTION ") + name; }
    QString rollbackToSavepoint(const QString &name) const override { return QStringLiteral("ROLLBACK TRANSACTION ") + name; }
    QString releaseSavepoint(const QString &) const override { return {}; }
};

// Text form used in SQLite for every stored date-time.
inline constexpr const char *kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
