#include "accountsetcreator.h"

#include "datalink.h"
#include "dberror.h"
#include "demodata.h"
#include "inifile.h"
#include "sqlscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

const QString kDatabaseIni = QStringLiteral("database.ini");
const QString kLoginIni = QStringLiteral("login.ini");

// Removes what a failed creation has made so far, in reverse order.
class Rollback {
public:
    ~Rollback()
    {
        if (m_done)
            return;
        for (auto it = m_files.crbegin(); it != m_files.crend(); ++it)
            QFile::remove(*it);
        for (auto it = m_dirs.crbegin(); it != m_dirs.crend(); ++it)
            QDir().rmdir(*it);
    }
    void addFile(const QString &path) { m_files << path; }
    void addDir(const QString &path) { m_dirs << path; }
    void done() { m_done = true; }

private:
    QStringList m_files;
    QStringList m_dirs;
    bool m_done = false;
};

// Creates a folder and its missing parents, remembering the ones it made.
bool MakePath(const QString &path, Rollback &rollback)
{
    QStringList missing;
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(p)) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).absolutePath();
        if (parent == p)
            break;
        p = parent;
    }
    for (const QString &p : missing) {
        if (!QDir().mkdir(p))
            return false;
        rollback.addDir(p);
    }
    return true;
}

} // namespace

bool ParseAccountSetArguments(const QStringList &arguments, AccountSetOptions *options, QString *error)
{
    if (arguments.isEmpty() || arguments.first() != QLatin1String("create")) {
        *error = QStringLiteral("用法: acctset create --home 目录 --name 帐套名 [--demo] [--scale N]");
        return false;
    }
    bool scaleGiven = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        auto takeValue = [&](QString *target) {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
                *error = QStringLiteral("参数 %1 缺少取值").arg(arg);
                return false;
            }
            *target = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--home")) {
            if (!takeValue(&options->home))
                return false;
        } else if (arg == QLatin1String("--name")) {
            if (!takeValue(&options->name))
                return false;
        } else if (arg == QLatin1String("--schema")) {
            if (!takeValue(&options->schemaPath))
                return false;
        } else if (arg == QLatin1String("--demo")) {
            options->demo = true;
        } else if (arg == QLatin1String("--scale")) {
            QString text;
            if (!takeValue(&text))
                return false;
            bool ok = false;
            options->scale = text.toInt(&ok);
            if (!ok || options->scale < 1 || options->scale > kMaxDemoScale) {
                *error = QStringLiteral("--scale 须为 1 到 %1 之间的整数: %2").arg(kMaxDemoScale).arg(text);
                return false;
            }
            scaleGiven = true;
        } else {
            *error = QStringLiteral("无法识别的参数: %1").arg(arg);
            return false;
        }
    }
    if (options->home.trimmed().isEmpty()) {
        *error = QStringLiteral("缺少 --home 目录");
        return false;
    }
    if (options->name.trimmed().isEmpty()) {
        *error = QStringLiteral("缺少 --name 帐套名");
        return false;
    }
    if (scaleGiven && !options->demo) {
        *error = QStringLiteral("--scale 只能与 --demo 一起使用");
        return false;
    }
    return true;
}

QString SafeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name.trimmed())
        out += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("account") : out;
}

QString DefaultSchemaPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/db/sqlite/schema.sql");
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(PAXMOR_SOURCE_DIR "/db/sqlite/schema.sql");
}

AccountSetCreator::AccountSetCreator(AccountSetOptions options) : m_options(std::move(options))
{
    m_options.name = m_options.name.trimmed();
    m_home = QDir::cleanPath(QDir(m_options.home).absolutePath());
    m_safeName = SafeFileName(m_options.name);
}

QString AccountSetCreator::databasePath() const { return m_home + QStringLiteral("/data/") + m_safeName + QStringLiteral(".db"); }

QString AccountSetCreator::dataLinkPath() const { return m_home + QLatin1Char('/') + dataLinkEntry(); }

QString AccountSetCreator::dataLinkEntry() const { return QStringLiteral("data/") + m_safeName + QStringLiteral(".udl"); }

bool AccountSetCreator::checkTargets(QString *error) const
{
    if (m_options.name.contains(QLatin1Char('[')) || m_options.name.contains(QLatin1Char(']'))
        || m_options.name.contains(QLatin1Char('\n')) || m_options.name.contains(QLatin1Char('\r'))) {
        *error = QStringLiteral("帐套名不能含有方括号或换行: %1").arg(m_options.name);
        return false;
    }
    if (QFileInfo(m_home).exists() && !QFileInfo(m_home).isDir()) {
        *error = QStringLiteral("%1 不是目录").arg(m_home);
        return false;
    }
    IniFile ini;
    if (!ini.load(m_home + QLatin1Char('/') + kDatabaseIni, error))
        return false;
    if (ini.hasSection(m_options.name)) {
        *error = QStringLiteral("帐套 %1 已经存在于 %2").arg(m_options.name, kDatabaseIni);
        return false;
    }
    for (const QString &path : {databasePath(), dataLinkPath()})
        if (QFileInfo::exists(path)) {
            *error = QStringLiteral("文件已经存在: %1").arg(path);
            return false;
        }
    return true;
}

bool AccountSetCreator::buildDatabase(const QString &schemaPath, QString *error) const
{
    const QString connection = QStringLiteral("acctset-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath());
        if (!db.open()) {
            *error = QStringLiteral("无法创建数据库 %1: %2").arg(databasePath(), db.lastError().text());
        } else {
            try {
                if (!db.transaction())
                    throw DbError(db.lastError().text());
                RunSqlScriptFile(db, schemaPath);
                if (m_options.demo)
                    FillDemoData(db, m_options.scale,
                                 m_options.today.isValid() ? m_options.today : QDate::currentDate());
                if (!db.commit())
                    throw DbError(db.lastError().text());
                ok = true;
            } catch (const DbError &e) {
                db.rollback();
                *error = QStringLiteral("建立帐套数据失败: %1").arg(e.message());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool AccountSetCreator::create(QString *error)
{
    if (m_options.name.isEmpty() || m_options.home.trimmed().isEmpty()) {
        *error = QStringLiteral("缺少 --home 目录或 --name 帐套名");
        return false;
    }
    if (!checkTargets(error))
        return false;
    const QString schemaPath = m_options.schemaPath.isEmpty() ? DefaultSchemaPath() : m_options.schemaPath;
    if (!QFileInfo(schemaPath).isReadable()) {
        *error = QStringLiteral("找不到数据库结构文件 %1").arg(schemaPath);
        return false;
    }

    Rollback rollback;
    if (!MakePath(m_home + QStringLiteral("/data"), rollback)) {
        *error = QStringLiteral("无法建立目录 %1/data").arg(m_home);
        return false;
    }
    rollback.addFile(databasePath());
    if (!buildDatabase(schemaPath, error))
        return false;

    DataLink link;
    link.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
    link.setValue(QStringLiteral("Data Source"), QStringLiteral("data/") + m_safeName + QStringLiteral(".db"));
    rollback.addFile(dataLinkPath());
    if (!link.write(dataLinkPath(), error))
        return false;

    const QString loginPath = m_home + QLatin1Char('/') + kLoginIni;
    if (!QFileInfo::exists(loginPath)) {
        IniFile login;
        login.setValue(QStringLiteral("LOGIN"), QStringLiteral("USER NAME"), QStringLiteral("sa"));
        login.setValue(QStringLiteral("LOGIN"), QStringLiteral("PASSWORD"), QString());
        rollback.addFile(loginPath);
        if (!login.save(loginPath, error))
            return false;
    }

    IniFile databases;
    const QString iniPath = m_home + QLatin1Char('/') + kDatabaseIni;
    if (!databases.load(iniPath, error))
        return false;
    databases.setValue(m_options.name, QStringLiteral("DATALINK"), dataLinkEntry());
    if (!databases.save(iniPath, error))
        return false;
    rollback.done();
    return true;
}
