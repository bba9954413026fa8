// The office chores of the basic-data module as an operator does them: reading the operation log,
// backing the account set up and restoring a backup as a new set.
#include "accountsetrestore.h"
#include "backupforms.h"
#include "basedatafixture.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "logbiao.h"
#include "testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QScopeGuard>
#include "pluginhost.h"
#include "sessionparams.h"

using namespace basedata;

namespace {

class OfficeFormsTest : public BasedataTest {
protected:
    void logRow(int number, const char *time, const char *who, const char *kind, const char *action, const char *text)
    {
        db.exec(QStringLiteral("INSERT INTO LOG(编号,时间,操作员,类型,动作,描述) VALUES(?,?,?,?,?,?)"),
                {number, QString::fromUtf8(time), QString::fromUtf8(who), QString::fromUtf8(kind), QString::fromUtf8(action),
                 QString::fromUtf8(text)});
    }
};

// The log lists the rows of the chosen days newest first; the operator, the kind and a text narrow
// it, the text found as typed (a '%' is no wildcard); reading it changes nothing.
TEST_F(OfficeFormsTest, LogListsNewestFirstAndNarrowsByOperatorKindAndText)
{
    logRow(1, "2026-03-01 08:00:00", "王丽", "信息", "登录", "登陆系统 成功");
    logRow(2, "2026-03-01 09:30:00", "王丽", "信息", "录入", "收款单 SK26030001");
    logRow(3, "2026-03-02 10:00:00", "李强", "信息", "修改", "外发订单 WD26030001 折扣100%");
    logRow(4, "2026-03-02 11:00:00", "李强", "错误", "异常", "折扣1000");
    logRow(5, "2026-03-05 07:00:00", "admin", "信息", "登录", "登陆系统 成功");
    logRow(6, "2026-02-28 23:59:59", "王丽", "信息", "退出", "退出系统");

    auto *form = qobject_cast<TfLogBiao *>(openFromNavigation(QStringLiteral("bLog")));
    ASSERT_TRUE(form);
    OperatorTypesInto(form->dteFrom, QStringLiteral("2026-03-01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    OperatorTypesInto(form->dteTo, QStringLiteral("2026-03-02"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(form->dteFrom->Date(), QDate(2026, 3, 1));
    ASSERT_EQ(form->dteTo->Date(), QDate(2026, 3, 2));
    OperatorPresses(form->aRefresh);
    EXPECT_EQ(columnTexts(form->Grid1, 0), (QStringList{"4", "3", "2", "1"}));

    struct Case {
        const char *who, *kind, *text;
        QStringList numbers;
    };
    const Case cases[] = {
        {"王丽", "", "", {"2", "1"}},
        {"李强", "错误", "", {"4"}},
        {"", "", "SK2603", {"2"}},
        {"", "", "100%", {"3"}},       // not "折扣1000"
        {"", "", "登录", {"1"}},       // the action is searched too
        {"", "信息", "无此文字", {}},
    };
    for (const Case &c : cases) {
        OperatorTypesInto(form->cOperator, QString::fromUtf8(c.who));
        OperatorTypesInto(form->cKind, QString::fromUtf8(c.kind));
        OperatorTypesInto(form->edtText, QString::fromUtf8(c.text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter in a condition refreshes
        QApplication::processEvents();
        EXPECT_EQ(columnTexts(form->Grid1, 0), c.numbers) << c.who << "/" << c.kind << "/" << c.text;
    }
    EXPECT_EQ(count(QStringLiteral("LOG")), 6);
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('\n')).toStdString();
}

// 备份数据 writes the open account set to the file named on the form (by default the set's name and
// the time, in the home folder's backup/); 恢复数据 makes a new account set of it, listed in
// database.ini and opened, without touching the open one. Both are logged.
TEST_F(OfficeFormsTest, BackupAndRestoreFromTheForms)
{
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("PAXMOR_HOME");
    qputenv("PAXMOR_HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("PAXMOR_HOME", previousHome); });
    PluginHost::params().setValue(QStringLiteral("zhangtao"), QStringLiteral("恒达"));
    PluginHost::params().setValue(QStringLiteral("username"), QStringLiteral("admin"));
    db.exec(QStringLiteral("INSERT INTO STDLB(用户名,密码,用户组) VALUES('管理组',NULL,''),('admin','x','管理组')"));
    db.exec(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES('CompanyName','恒达五金')"));

    auto *backup = qobject_cast<TfBackupData *>(openFromNavigation(QStringLiteral("sBackZB")));
    ASSERT_TRUE(backup);
    const QString suggested = backup->edtFile->text();
    EXPECT_TRUE(suggested.startsWith(QDir(home.path()).filePath(QStringLiteral("backup/恒达 ")))) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(TestDatabase::onPostgres() ? QStringLiteral(".backup") : QStringLiteral(".db")));
    const QString target = QDir(home.path()).filePath(QStringLiteral("copies/恒达.bak"));
    OperatorTypesInto(backup->edtFile, target);
    OperatorPresses(backup->aBackup);
    ASSERT_EQ(dialogs.infos.value(0), QStringLiteral("备份完成: ") + QDir::toNativeSeparators(target));
    EXPECT_EQ(backup->ProgressBar1->value(), 100);
    EXPECT_EQ(BackupFormatOf(target), TestDatabase::onPostgres() ? BackupFormat::PgCustom : BackupFormat::SQLiteFile);
    EXPECT_EQ(count(QStringLiteral("LOG"), QStringLiteral("动作='备份' AND 操作员='admin'")), 1);

    const QString newDatabase = QStringLiteral("paxmor_restored_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const auto dropDatabase = qScopeGuard([&] {
        if (TestDatabase::onPostgres())
            TestDatabase::serverStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(newDatabase));
    });
    auto *restore = qobject_cast<TfRestoreData *>(openFromNavigation(QStringLiteral("sRestoreZB")));
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->edtName->text(), QStringLiteral("恒达(恢复)"));
    // The open account set's name is refused: the restore never writes over a listed set.
    {
        QFile ini(QDir(home.path()).filePath(QStringLiteral("database.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[恒达]\nDATALINK=data/hengda.udl\n");
    }
    OperatorTypesInto(restore->edtFile, target);
    OperatorTypesInto(restore->edtName, QStringLiteral("恒达"));
    if (TestDatabase::onPostgres())
        OperatorTypesInto(restore->edtDatabase, newDatabase);
    OperatorPresses(restore->aRestore);
    EXPECT_EQ(dialogs.infos.value(1), QStringLiteral("恢复失败: 帐套 恒达 已经存在于 database.ini"));
    OperatorTypesInto(restore->edtName, QStringLiteral("恒达 三月"));
    OperatorPresses(restore->aRestore);
    ASSERT_EQ(dialogs.infos.value(2), QStringLiteral("已恢复为新帐套 恒达 三月, 重新登录时可以选择它"))
        << dialogs.infos.join(QLatin1Char('\n')).toStdString();
    QString error;
    const auto restored = LocateAccountSet(home.path(), QStringLiteral("恒达 三月"), &error);
    ASSERT_TRUE(restored) << error.toStdString();
    if (TestDatabase::onPostgres())
        EXPECT_EQ(restored->database, newDatabase);
    EXPECT_TRUE(CheckAccountSetDatabase(*restored, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("LOG"), QStringLiteral("动作='恢复'")), 1);
    EXPECT_EQ(count(QStringLiteral("STDLB")), 2);  // the open set is as it was
}

} // namespace
