// Backups taken while another station writes, restored as new account sets.
#include "accountsetcreator.h"
#include "accountsetfiles.h"
#include "accountsetrestore.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Every row of every table of a SQLite file, as text, by table and in key order.
QMap<QString, QStringList> Contents(const QString &file)
{
    // Comes back empty when the file cannot be opened, so a caller comparing two results cannot
    // tell a failed open from a database with no tables.
    QMap<QString, QStringList> tables;
    // A fresh connection name on each call keeps this connection apart from the fixture's and the
    // writer thread's named connections, and from earlier calls.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open())
            return tables;
        QSqlQuery list(db);
        // SQLite's own tables, such as sqlite_sequence, are left out, so only the account set's
        // tables are compared.
        list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        QStringList names;
        while (list.next())
            names << list.value(0).toString();
        for (const QString &table : names) {
            QSqlQuery q(db);
            // Rows are listed in rowid order, which makes the LOG list an insertion-ordered
            // sequence that a prefix comparison can test.
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            QStringList &rows = tables[table];
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

class AccountSetBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountSetOptions o;
        o.home = m_home.path();
        o.name = QStringLiteral("恒达");
        o.demo = true;
        o.schemaPath = QStringLiteral(PAXMOR_SOURCE_DIR "/db/schema.sql");
        // A fixed date keeps the demo data the same from run to run.
        o.today = QDate(2026, 12, 12);
        AccountSetCreator creator(o);
        QString error;
        // If creation fails, the ASSERT ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(creator.create(&error)) << error.toStdString();
        m_file = creator.databasePath();
    }
    QString home() const { return m_home.path(); }
    QTemporaryDir m_home;
    QString m_file;
};

// Another station writes a log row and the company phone in one transaction, over and over, while
// the backup runs in small steps. The restored set is the whole account set as it stood at one
// moment: every table equal to the source's, but for the rows written after that moment, and the
// phone always the number of the last log row that made it in.
TEST_F(AccountSetBackup, TakenWhileAnotherConnectionWritesGivesOneMomentOfEveryTable)
{
    const QMap<QString, QStringList> before = Contents(m_file);
    // The demo schema is expected to have more than 30 tables, so the full-table comparison covers
    // a real account set.
    ASSERT_GT(before.size(), 30);
    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    // The writer's 编号 values start 1000 above the demo's LOG row count: with 40 demo rows, they
    // run 1040, 1041, and onward.
    const int firstLog = before.value(QStringLiteral("LOG")).size() + 1000;
    // The writer gets its own named connection opened inside the thread, because a QSqlDatabase
    // connection may be used only from the thread that created it.
    QThread *writer = QThread::create([&] {
        const QString name = QStringLiteral("writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_file);
            // The busy timeout lets the writer wait up to ten seconds for locks taken by the
            // backup, instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                for (int n = firstLog; !stop; ++n) {
                    // The log row n and the phone value n are committed together, so any single
                    // moment holds a phone equal to the 编号 of the newest log row, which is what
                    // the CONFIG check relies on.
                    db.transaction();
                    QSqlQuery log(db);
                    log.prepare(QStringLiteral("INSERT INTO LOG(编号,时间,操作员,类型,动作,描述) VALUES(?,?,?,?,?,?)"));
                    log.addBindValue(n);
                    log.addBindValue(QStringLiteral("2026-12-12 10:00:00"));
                    log.addBindValue(QStringLiteral("王丽"));
                    log.addBindValue(QStringLiteral("信息"));
                    log.addBindValue(QStringLiteral("录入"));
                    log.addBindValue(QStringLiteral("第%1行").arg(n));
                    QSqlQuery phone(db);
                    phone.prepare(QStringLiteral("UPDATE CONFIG SET IDVALUE=? WHERE IDTYPE='Phone'"));
                    phone.addBindValue(QString::number(n));
                    // The counter goes up only when both statements and the commit succeed;
                    // otherwise the transaction is rolled back, and n still advances on the next
                    // turn.
                    if (log.exec() && phone.exec() && db.commit())
                        ++written;
                    else
                        db.rollback();
                    QThread::msleep(2);
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    });
    writer->start();
    // The loop waits up to 2000 × 5 ms, about ten seconds, for five commits, so the backup starts
    // while writing is under way.
    for (int waited = 0; written < 5 && waited < 2000; ++waited)
        QThread::msleep(5);
    ASSERT_GE(written, 5) << "the writer could not write";
    const QString target = QDir(home()).filePath(QStringLiteral("备份/恒达 2026-12-12 120000.db"));
    QString error;
    QList<int> steps;
    const bool ok = BackupAccountSet({AccountSetLocation::SQLite, m_file}, target,
                                     [&](int percent) {
                                         steps << percent;
                                         QThread::msleep(15);  // the writer gets in between the steps
                                     },
                                     &error);
    // After the backup, five more commits are awaited so the source ends up holding rows written
    // after the backup's moment, which the strict less-than below needs.
    const int writtenAtEnd = written;
    for (int waited = 0; written < writtenAtEnd + 5 && waited < 2000; ++waited)
        QThread::msleep(5);
    // The stop flag ends the writer loop, and wait() joins the thread before it is deleted; only
    // after that can the ASSERT on ok return without leaving the thread running.
    stop = true;
    writer->wait();
    delete writer;
    ASSERT_TRUE(ok) << error.toStdString();
    // Progress must begin at 0 and end at 100.
    EXPECT_EQ(steps.value(0), 0);
    EXPECT_EQ(steps.last(), 100);
    EXPECT_EQ(BackupFormatOf(target), BackupFormat::SQLiteFile);
    // Hidden files are included so that no leftover *.part file in the target folder escapes the
    // check.
    EXPECT_TRUE(QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());

    RestoreRequest request{target, home(), QStringLiteral("恒达(恢复)")};
    AccountSetLocation restored;
    ASSERT_TRUE(RestoreAccountSet(request, {}, &error, &restored)) << error.toStdString();
    EXPECT_EQ(restored.file, AccountSetDatabaseFile(home(), QStringLiteral("恒达(恢复)")));
    IniFile ini;
    ASSERT_TRUE(ini.load(QDir(home()).filePath(QStringLiteral("database.ini"))));
    // The restore adds its section to database.ini after the existing one and keeps the existing
    // one.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("恒达"), QStringLiteral("恒达(恢复)")}));
    // In the DATALINK name, each of the two fullwidth parentheses of 恒达(恢复) becomes '_', which
    // gives 恒达_恢复_.
    EXPECT_EQ(ini.value(QStringLiteral("恒达(恢复)"), QStringLiteral("DATALINK")), QStringLiteral("data/恒达_恢复_.udl"));

    const QMap<QString, QStringList> source = Contents(m_file);
    const QMap<QString, QStringList> copy = Contents(restored.file);
    ASSERT_EQ(copy.keys(), source.keys());
    const QStringList copiedLog = copy.value(QStringLiteral("LOG"));
    // This is the number of writer rows the backup caught, counted against the LOG size before the
    // writer started.
    const int writerRows = int(copiedLog.size()) - int(before.value(QStringLiteral("LOG")).size());
    // More than zero shows the copy came from a moment during writing, and the next check shows
    // that moment came before the writes ended.
    EXPECT_GT(writerRows, 0);
    EXPECT_LT(writerRows, int(source.value(QStringLiteral("LOG")).size()) - int(before.value(QStringLiteral("LOG")).size()));
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        if (it.key() == QLatin1String("LOG")) {
            // The copy's LOG must equal the source's LOG cut at the copy's length, as taken at one
            // moment.
            EXPECT_EQ(copiedLog, it.value().mid(0, copiedLog.size())) << "LOG is not a first part of the source's";
        } else if (it.key() == QLatin1String("CONFIG")) {
            // The rows run from firstLog, so the last copied row is firstLog+writerRows-1: with
            // firstLog 1040 and 3 rows, the phone must be 1042.
            const QString phone = QStringLiteral("Phone|%1").arg(firstLog + writerRows - 1);
            EXPECT_TRUE(copy.value(it.key()).contains(phone)) << "the phone and the log rows come from one moment";
            // Apart from the phone row, CONFIG must match the source exactly.
            QStringList others = copy.value(it.key()), sourceOthers = it.value();
            others.removeIf([](const QString &row) { return row.startsWith(QLatin1String("Phone|")); });
            sourceOthers.removeIf([](const QString &row) { return row.startsWith(QLatin1String("Phone|")); });
            EXPECT_EQ(others, sourceOthers);
        } else {
            EXPECT_EQ(copy.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// The restore never writes over an account set: a name already listed, a file that is not a
// backup and a backup that is no account set are refused and leave the home folder as it was.
TEST_F(AccountSetBackup, RestoreRefusesWhatWouldNotGiveANewUsableSet)
{
    const QString backup = QDir(home()).filePath(QStringLiteral("b.db"));
    QString error;
    // An empty callback is passed in place of a progress function.
    ASSERT_TRUE(BackupAccountSet({AccountSetLocation::SQLite, m_file}, backup, {}, &error)) << error.toStdString();
    const QString notBackup = QDir(home()).filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notBackup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hello");
    }
    // This file is a valid SQLite database with one table T, so it reads as a database but not as
    // an account set.
    const QString emptyDb = QDir(home()).filePath(QStringLiteral("empty.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty"));
        db.setDatabaseName(emptyDb);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T(a)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("empty"));
    // The bytes of database.ini are kept so that each refusal can be shown to leave the file
    // unchanged.
    const QByteArray ini = [&] {
        QFile f(QDir(home()).filePath(QStringLiteral("database.ini")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    struct Case {
        QString file, name, message;
    };
    // Each case pairs an input with a phrase its error must contain: a name already listed, a name
    // with square brackets, a non-database file, and a database that is no account set.
    const Case cases[] = {
        {backup, QStringLiteral("恒达"), QStringLiteral("已经存在")},
        {backup, QStringLiteral("恒[达]"), QStringLiteral("方括号")},
        {notBackup, QStringLiteral("新"), QStringLiteral("不是本程序的备份文件")},
        {emptyDb, QStringLiteral("新"), QStringLiteral("不是帐套")},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_FALSE(RestoreAccountSet({c.file, home(), c.name}, {}, &why)) << c.name.toStdString();
        EXPECT_TRUE(why.contains(c.message)) << why.toStdString();
        QFile f(QDir(home()).filePath(QStringLiteral("database.ini")));
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), ini);
        // No database file may appear for the new name 新 after a refusal.
        EXPECT_FALSE(QFileInfo::exists(AccountSetDatabaseFile(home(), QStringLiteral("新"))));
    }
    // A backup onto the account set's own file is refused.
    EXPECT_FALSE(BackupAccountSet({AccountSetLocation::SQLite, m_file}, m_file, {}, &error));
}

// From the command line, as a scheduled job would run it: acctset backup into a folder under the
// default name, then acctset restore as a new set that can be located and opened.
TEST_F(AccountSetBackup, CommandLineBackupAndRestore)
{
    const QString folder = QDir(home()).filePath(QStringLiteral("nightly"));
    QDir().mkpath(folder);
    QProcess backup;
    backup.start(QStringLiteral(ACCTSET_EXE), {QStringLiteral("backup"), QStringLiteral("--home"), home(),
                                               QStringLiteral("--name"), QStringLiteral("恒达"), QStringLiteral("--to"), folder});
    // Two minutes are allowed for the backup process; a timeout fails the test.
    ASSERT_TRUE(backup.waitForFinished(120000));
    ASSERT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
    // Exactly one file must be made, named after the set followed by a date and a six-digit time.
    const QStringList made = QDir(folder).entryList({QStringLiteral("恒达 *.db")}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^恒达 \\d{4}-\\d\\d-\\d\\d \\d{6}\\.db$")).match(made.first()).hasMatch());

    QProcess restore;
    restore.start(QStringLiteral(ACCTSET_EXE), {QStringLiteral("restore"), QStringLiteral("--home"), home(),
                                                QStringLiteral("--from"), QDir(folder).filePath(made.first()),
                                                QStringLiteral("--name"), QStringLiteral("恒达副本")});
    ASSERT_TRUE(restore.waitForFinished(120000));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    QString error;
    const auto located = LocateAccountSet(home(), QStringLiteral("恒达副本"), &error);
    ASSERT_TRUE(located) << error.toStdString();
    // The restored set must pass the database check as well as match the source row for row.
    EXPECT_TRUE(CheckAccountSetDatabase(*located, &error)) << error.toStdString();
    EXPECT_EQ(Contents(located->file), Contents(m_file));

    // A backup for a name that is not listed must exit with code 1 and name the missing set in its
    // error.
    QProcess unknown;
    unknown.start(QStringLiteral(ACCTSET_EXE), {QStringLiteral("backup"), QStringLiteral("--home"), home(),
                                                QStringLiteral("--name"), QStringLiteral("没有")});
    ASSERT_TRUE(unknown.waitForFinished(60000));
    EXPECT_EQ(unknown.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(unknown.readAllStandardError()).contains(QStringLiteral("没有帐套 没有")));
}

// acctset --help names every command it takes; without a command it shows the same and fails.
TEST(AcctsetHelp, ListsEveryCommand)
{
    // The test runs twice: --help must exit with 0, and no arguments must exit with 2.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--help")}, QStringList{}}) {
        QProcess help;
        help.start(QStringLiteral(ACCTSET_EXE), arguments);
        ASSERT_TRUE(help.waitForFinished(30000));
        EXPECT_EQ(help.exitCode(), arguments.isEmpty() ? 2 : 0);
        // Standard output and standard error are read together, so the test holds whichever stream
        // carries the help text.
        const QString text = QString::fromUtf8(help.readAllStandardOutput() + help.readAllStandardError());
        for (const char *command : {"create", "schema", "backup", "restore", "copy", "passwd", "--admin", "--save-password"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(command))) << command << "\n" << text.toStdString();
    }
}

} // namespace
