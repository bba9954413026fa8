/*
 * Reads, edits and writes data-link files, and opens the database they describe. DataLink::read
 * decodes the file's bytes with DecodeTextFile. parse then drops section and comment lines and
 * joins the rest with ';', and ParseConnectionText turns that into key/value entries in file
 * order. value and setValue find keys through KeySpellings, so aliases and case do not matter,
 * while connectionString and write produce the file again with QuoteValue. OpenDataLink picks a
 * dialect from Provider and builds that driver's database name (a file path, a catalog or an ODBC
 * string). It then opens the named connection and removes the name again when opening fails.
 */
#include "datalink.h"

#include "dberror.h"
#include "sqldialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QStringDecoder>
#include <QStringList>

namespace {

// Other spellings that mean the same key.
const QList<QStringList> kAliases = {
    {QStringLiteral("initial catalog"), QStringLiteral("database")},
    {QStringLiteral("user id"), QStringLiteral("uid"), QStringLiteral("user")},
    {QStringLiteral("password"), QStringLiteral("pwd")},
    {QStringLiteral("data source"), QStringLiteral("server")},
};

// Keys compare after inner whitespace runs are collapsed and the text is lower-cased, so "Initial
// Catalog" matches "initial catalog".
QString NormalKey(const QString &key) { return key.simplified().toLower(); }

// Returns the alias group that holds the normalized key, or the normalized key alone; "UID" gives
// {"user id","uid","user"}, which callers try in that order.
QStringList KeySpellings(const QString &key)
{
    const QString k = NormalKey(key);
    for (const QStringList &group : kAliases)
        if (group.contains(k))
            return group;
    return {k};
}

// Splits "k=v;k='v;w';k=\"v\"" into entries; a doubled quote inside quotes stands for itself.
QList<QPair<QString, QString>> ParseConnectionText(const QString &text)
{
    QList<QPair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        // When no '=' is left, or a ';' comes first, the text up to that ';' is an item without a
        // value and is skipped; with no ';' either, the rest of the text is dropped.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            if (semi < 0)
                break;
            i = semi + 1;  // an item without '=' is skipped
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i].isSpace())
            ++i;
        QString value;
        // A quoted value runs to the first quote that is not doubled, so 'a;''b' yields a;'b. A
        // quote that is never closed takes the rest of the text.
        if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Anything between the closing quote and the next ';' is discarded.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            // An unquoted value is everything up to the next ';', trimmed at both ends; spaces
            // inside it stay.
            value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // Entries with an empty key (as in "=x") are dropped. Duplicate keys are all kept, and
        // value() returns the earliest one for a given spelling.
        if (!key.isEmpty())
            out.append({key, value});
    }
    return out;
}

QString QuoteValue(const QString &value)
{
    // A value needs quoting when it holds ';' or '"', starts with a single quote, or has spaces at
    // either end. It is then wrapped in double quotes with inner ones doubled, which
    // ParseConnectionText reads back unchanged.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"'))
                       && !value.startsWith(QLatin1Char('\'')) && value == value.trimmed();
    if (plain)
        return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// A value inside an ODBC connection string; braces protect ';' and '}' is doubled.
QString OdbcValue(const QString &value)
{
    // a;b becomes {a;b}, and x}y becomes {x}}y}.
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'))
        && value == value.trimmed())
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString OdbcConnectionString(const DataLink &link)
{
    const QString provider = link.provider().trimmed().toLower();
    // A plain ODBC link may already carry its own DSN or driver entries: pass them through.
    if (provider.startsWith(QLatin1String("odbc")) || provider.startsWith(QLatin1String("msdasql"))) {
        QStringList parts;
        for (const auto &[key, value] : link.entries)
            if (NormalKey(key) != QLatin1String("provider"))
                parts << key + QLatin1Char('=') + OdbcValue(value);
        return parts.join(QLatin1Char(';'));
    }
    // Without a Driver entry, the driver name depends on the platform the program is built for.
    QString driver = link.value(QStringLiteral("Driver"));
    if (driver.isEmpty()) {
#ifdef Q_OS_WIN
        driver = QStringLiteral("SQL Server");
#else
        driver = QStringLiteral("FreeTDS");
#endif
    }
    QStringList parts;
    // Data Source=srv, Initial Catalog=acct, User ID=sa gives
    // DRIVER={FreeTDS};SERVER=srv;DATABASE=acct;UID=sa on a non-Windows build; the driver name
    // itself is braced as it stands.
    parts << QStringLiteral("DRIVER={%1}").arg(driver);
    parts << QStringLiteral("SERVER=") + OdbcValue(link.dataSource());
    // A port of its own (FreeTDS and other drivers that do not read "host,port").
    if (!link.value(QStringLiteral("Port")).isEmpty())
        parts << QStringLiteral("PORT=") + OdbcValue(link.value(QStringLiteral("Port")));
    if (!link.initialCatalog().isEmpty())
        parts << QStringLiteral("DATABASE=") + OdbcValue(link.initialCatalog());
    const QString security = link.value(QStringLiteral("Integrated Security")).trimmed().toLower();
    // Only sspi or true, in any case, turn on integrated security; UID and PWD are still added
    // when they are present.
    if (security == QLatin1String("sspi") || security == QLatin1String("true"))
        parts << QStringLiteral("Trusted_Connection=yes");
    if (!link.userId().isEmpty())
        parts << QStringLiteral("UID=") + OdbcValue(link.userId());
    if (!link.password().isEmpty())
        parts << QStringLiteral("PWD=") + OdbcValue(link.password());
    return parts.join(QLatin1Char(';'));
}

} // namespace

QString DataLink::value(const QString &key) const
{
    // Spellings are tried in alias-group order and entries in file order within each spelling.
    // With both "Database" and "Initial Catalog" present, the "Initial Catalog" entry wins
    // wherever it stands.
    for (const QString &spelling : KeySpellings(key))
        for (const auto &entry : entries)
            if (NormalKey(entry.first) == spelling)
                return entry.second;
    return {};
}

void DataLink::setValue(const QString &key, const QString &value)
{
    // Only the first entry found under any spelling of the key is changed, keeping its written key
    // and its position; other duplicates keep their values. A new key is appended as given.
    const QStringList spellings = KeySpellings(key);
    for (auto &entry : entries)
        if (spellings.contains(NormalKey(entry.first))) {
            entry.second = value;
            return;
        }
    entries.append({key, value});
}

DataLink DataLink::parse(const QString &text)
{
    QStringList lines;
    // Any run of CR and LF splits lines, so CRLF files give no empty lines.
    for (const QString &raw : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        // The remaining lines are joined with ';', so a file with one key per line parses like a
        // single connection line.
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char(';')))
            continue;
        lines << line;
    }
    DataLink link;
    link.entries = ParseConnectionText(lines.join(QLatin1Char(';')));
    return link;
}

std::optional<DataLink> DataLink::read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法读取数据连接文件 %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Bytes that fail to decode still yield text, so read fails only when the file cannot be
    // opened.
    return parse(DecodeTextFile(file.readAll()));
}

QString DataLink::connectionString() const
{
    QStringList parts;
    for (const auto &[key, value] : entries)
        parts << key + QLatin1Char('=') + QuoteValue(value);
    return parts.join(QLatin1Char(';'));
}

bool DataLink::write(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("无法写入数据连接文件 %1: %2").arg(path, file.errorString());
        return false;
    }
    // The header lines start with '[' and ';', so parse skips them when the file is read back.
    const QString text = QStringLiteral("[oledb]\n; Everything after this line is an OLE DB initstring\n")
                         + connectionString() + QLatin1Char('\n');
    file.write(text.toUtf8());
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入数据连接文件 %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString DecodeTextFile(const QByteArray &bytes)
{
    auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding);
        return QString(decoder(bytes.mid(skip)));
    };
    // A byte-order mark decides the encoding outright and is stripped before decoding.
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, 2);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, 3);
    if (bytes.size() >= 2) {
        // Without a mark, zero bytes only at odd offsets that make up more than a quarter of all
        // bytes mean UTF-16LE; zero bytes only at even offsets mean UTF-16BE. For "a\0b\0", the
        // two odd zeros of four bytes give 2*2 > 2, so the text is read as UTF-16LE.
        qsizetype zeroOdd = 0, zeroEven = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0')
                ++(i % 2 ? zeroOdd : zeroEven);
        const qsizetype half = bytes.size() / 2;
        if (zeroOdd * 2 > half && zeroEven == 0)
            return decodeWith(QStringConverter::Utf16LE, 0);
        if (zeroEven * 2 > half && zeroOdd == 0)
            return decodeWith(QStringConverter::Utf16BE, 0);
    }
    // Invalid UTF-8 (hasError) falls through to GB18030, or to the local 8-bit codec when this Qt
    // build has no GB18030 decoder.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb(bytes);
    return QString::fromLocal8Bit(bytes);
}

QString DataLinkCatalog(const QString &path)
{
    // An unreadable file also yields "", because read's error text is not requested.
    if (!QFileInfo::exists(path))
        return {};
    const auto link = DataLink::read(path);
    if (!link)
        return {};
    const QString catalog = link->initialCatalog();
    if (!catalog.isEmpty())
        return catalog;
    const auto dialect = SqlDialect::forProvider(link->provider());
    // For SQLite without a catalog, the file name minus its last suffix serves, so books.main.db
    // gives books.main.
    if (dialect && dialect->kind() == SqlDialect::SQLite && !link->dataSource().isEmpty())
        return QFileInfo(link->dataSource()).completeBaseName();
    return {};
}

DataLinkConnection OpenDataLink(const DataLink &link, const QString &homeFolder, const QString &connectionName)
{
    DataLinkConnection result;
    result.dialect = SqlDialect::forProvider(link.provider());
    // An unknown Provider throws before any connection name is registered.
    if (!result.dialect)
        throw DbError(QStringLiteral("数据连接的数据库类型无法识别: Provider=%1").arg(link.provider()));
    const QString driver = result.dialect->driverName();
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("缺少数据库驱动 %1").arg(driver));

    QString databaseName;
    switch (result.dialect->kind()) {
    case SqlDialect::SQLite: {
        const QString source = link.dataSource().trimmed();
        if (source.isEmpty())
            throw DbError(QStringLiteral("数据连接没有指定数据库文件 (Data Source)"));
        // Data Source=acct.db with the home folder /srv/home gives /srv/home/acct.db; cleanPath
        // then removes "." and ".." parts and doubled separators.
        databaseName = QDir::isAbsolutePath(source) ? source : QDir(homeFolder).filePath(source);
        databaseName = QDir::cleanPath(databaseName);
        // Opening a missing file would create an empty database and report success.
        if (!QFileInfo::exists(databaseName))
            throw DbError(QStringLiteral("数据库文件不存在: %1").arg(databaseName));
        break;
    }
    case SqlDialect::PostgreSQL:
        databaseName = link.initialCatalog();
        break;
    case SqlDialect::SqlServer:
        // For SQL Server, the whole ODBC connection string is passed as the database name, which
        // is how the ODBC driver takes it.
        databaseName = OdbcConnectionString(link);
        break;
    }

    {
        // A connection already registered under connectionName is replaced.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setDatabaseName(databaseName);
        if (result.dialect->kind() == SqlDialect::SQLite) {
            // Waits up to 5000 ms on a locked SQLite file instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        } else if (result.dialect->kind() == SqlDialect::PostgreSQL) {
            const QString source = link.dataSource().trimmed();
            // The port is split off at the last ':' only when the text after it is an integer.
            // db.local:5433 gives host db.local and port 5433, while "db.local:" keeps the whole
            // text as the host.
            const qsizetype colon = source.lastIndexOf(QLatin1Char(':'));
            bool portOk = false;
            const int port = colon > 0 ? source.mid(colon + 1).toInt(&portOk) : 0;
            db.setHostName(portOk ? source.left(colon) : source);
            if (portOk)
                db.setPort(port);
            db.setUserName(link.userId());
            db.setPassword(link.password());
        }
        if (db.open()) {
            result.db = db;
            return result;
        }
        // The error text is taken before the handle is dropped.
        const QString message = db.lastError().text();
        // The handle is reset first, so no open handle to the connection remains when
        // removeDatabase runs, which Qt would otherwise warn about.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DbError(QStringLiteral("连接数据库失败: %1").arg(message));
    }
}
