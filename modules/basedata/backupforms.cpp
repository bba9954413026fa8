/*
 * Provides the forms that back up the open account set to a file and restore a backup file as a
 * new account set. Both read their inputs from line edits and start the actual work through
 * RunWithProgress, which runs it on a worker thread while a local event loop feeds the progress
 * bar; they then report the outcome to the operator and write a log entry. Session values and the
 * data pool come from PluginHost's context, and without a pool or parameter set the logging and
 * defaults fall back to nothing.
 */
#include "backupforms.h"

#include "accountsetrestore.h"
#include "companyconfig.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "homefolder.h"
#include "pluginhost.h"
#include "sessionparams.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

namespace basedata {

namespace {

QString Param(const char *name)
{
    // An empty string when the host context has no parameters yet.
    return PluginHost::context().params ? PluginHost::params().value(QString::fromLatin1(name)) : QString();
}

void Log(const QString &action, const QString &description)
{
    // Without a pool nothing is logged.
    if (PluginHost::context().pool)
        WriteLog(PluginHost::pool(), Param("username"), QStringLiteral("信息"), action, description);
}

// A line edit with a 浏览 button beside it, as one row of a form layout.
QPushButton *AddFileRow(QWidget *owner, QFormLayout *form, const QString &caption, QLineEdit *edit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto *browse = new QPushButton(QStringLiteral("浏览..."), owner);
    row->addWidget(browse);
    form->addRow(caption, row);
    // The button is returned unconnected; each form connects it to its own file dialog.
    return browse;
}

QProgressBar *NewProgressBar(QWidget *owner)
{
    auto *bar = new QProgressBar(owner);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

} // namespace

QString PostgreSqlFolderSetting()
{
    // Empty when the user setting is not set.
    return QSettings(QStringLiteral("Vornix"), QStringLiteral("Paxmor")).value(QStringLiteral("PostgreSQLBin")).toString();
}

bool RunWithProgress(QProgressBar *bar, const std::function<bool(const BackupProgress &, QString *)> &work, QString *error)
{
    QPointer<QProgressBar> target(bar);
    // Progress calls come from the worker thread, so each posts a queued call to the bar's thread;
    // the QPointer drops calls for a bar already deleted. A negative percent switches the bar to
    // busy mode with range 0..0.
    const BackupProgress progress = [target](int percent) {
        QMetaObject::invokeMethod(
            target.data(),
            [target, percent] {
                if (!target)
                    return;
                if (percent < 0) {
                    target->setRange(0, 0);  // only activity
                } else {
                    target->setRange(0, 100);
                    target->setValue(percent);
                }
            },
            Qt::QueuedConnection);
    };
    bool ok = false;
    QString message;
    // ok and message are written by the worker and read here only after wait() has joined it.
    QThread *thread = QThread::create([&] { ok = work(progress, &message); });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // User input is held back while the worker runs, so the form cannot start a second operation;
    // timers, repaints and the queued progress calls still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    // Delivers progress updates still queued for the bar now, so none of them can overwrite the
    // final value set below.
    QCoreApplication::sendPostedEvents(bar);
    if (bar) {
        bar->setRange(0, 100);
        // Ends on 100 after success and 0 after failure; a bar left in busy mode returns to the
        // range 0..100.
        bar->setValue(ok ? 100 : 0);
    }
    if (error)
        *error = message;
    return ok;
}

TfBackupData::TfBackupData(QWidget *parent)
    : QWidget(parent), ToolBar1(new QToolBar(this)), lblSource(new QLabel(this)), edtFile(new QLineEdit(this)),
      ProgressBar1(NewProgressBar(this))
{
    setObjectName(QStringLiteral("fBackupData"));
    setWindowTitle(QStringLiteral("备份数据"));
    SetObjectTag(this, kFunction);
    aBackup = new QAction(QStringLiteral("开始备份"), this);
    aBackup->setObjectName(QStringLiteral("aBackup"));
    ToolBar1->addAction(aBackup);
    connect(aBackup, &QAction::triggered, this, [this] { Backup(); });
    edtFile->setObjectName(QStringLiteral("edtFile"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    form->addRow(QStringLiteral("帐套:"), lblSource);
    btnBrowse = AddFileRow(this, form, QStringLiteral("备份到:"), edtFile);
    form->addRow(QStringLiteral("进度:"), ProgressBar1);
    auto *hint = new QLabel(QStringLiteral("备份时其他操作员可以继续工作; 备份文件可用 \"恢复数据\" 恢复为新帐套."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch(1);

    QString why;
    if (PluginHost::context().pool)
        m_location = LocationOfConnection(PluginHost::pool().database(), &why);
    const QString name = Param("zhangtao");
    lblSource->setText(m_location ? name + QStringLiteral(" (") + m_location->describe() + QLatin1Char(')') : why);
    if (m_location)
        edtFile->setText(QDir(HomePath(QStringLiteral("backup")))
                             .filePath(DefaultBackupFileName(name.isEmpty() ? QStringLiteral("帐套") : name,
                                                             QDateTime::currentDateTime(), m_location->kind)));
    // Without a known location no backup can start.
    aBackup->setEnabled(m_location.has_value());
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = DialogService::instance().saveFileName(
            QStringLiteral("备份到"), QStringLiteral("备份文件 (*.db *.backup);;所有文件 (*)"), edtFile->text());
        if (!chosen.isEmpty())
            edtFile->setText(chosen);
    });
    resize(560, 200);
}

bool TfBackupData::Backup()
{
    if (!m_location)
        return false;
    const QString target = edtFile->text().trimmed();
    if (target.isEmpty()) {
        ShowInfo(QStringLiteral("请指定备份文件"));
        return false;
    }
    // An existing file is overwritten only after the operator answers Yes.
    if (QFileInfo::exists(target)
        && AskQuestion(QStringLiteral("文件 %1 已经存在, 要覆盖它吗?").arg(target), QStringLiteral("提示"), 4) != DialogService::Yes)
        return false;
    // The worker gets local copies of the location and the folder setting and reads no member of
    // the form.
    const AccountSetLocation location = *m_location;
    const QString pgFolder = PostgreSqlFolderSetting();
    // Disabled while the backup runs and enabled again on either outcome.
    aBackup->setEnabled(false);
    QString error;
    const bool ok = RunWithProgress(
        ProgressBar1,
        [&](const BackupProgress &progress, QString *message) {
            return BackupAccountSet(location, target, progress, message, pgFolder);
        },
        &error);
    aBackup->setEnabled(true);
    if (!ok) {
        ShowInfo(QStringLiteral("备份失败: ") + error);
        return false;
    }
    // The log entry and the message both name the absolute path with native separators.
    Log(QStringLiteral("备份"), QStringLiteral("备份帐套到 ") + QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()));
    ShowInfo(QStringLiteral("备份完成: ") + QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()));
    return true;
}

TfRestoreData::TfRestoreData(QWidget *parent)
    : QWidget(parent), ToolBar1(new QToolBar(this)), edtFile(new QLineEdit(this)), edtName(new QLineEdit(this)),
      edtDatabase(new QLineEdit(this)), ProgressBar1(NewProgressBar(this))
{
    setObjectName(QStringLiteral("fRestoreData"));
    setWindowTitle(QStringLiteral("恢复数据"));
    SetObjectTag(this, kFunction);
    aRestore = new QAction(QStringLiteral("开始恢复"), this);
    aRestore->setObjectName(QStringLiteral("aRestore"));
    ToolBar1->addAction(aRestore);
    connect(aRestore, &QAction::triggered, this, [this] { Restore(); });
    edtFile->setObjectName(QStringLiteral("edtFile"));
    edtName->setObjectName(QStringLiteral("edtName"));
    edtDatabase->setObjectName(QStringLiteral("edtDatabase"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    btnBrowse = AddFileRow(this, form, QStringLiteral("备份文件:"), edtFile);
    form->addRow(QStringLiteral("新帐套名:"), edtName);
    form->addRow(QStringLiteral("新数据库名(服务器):"), edtDatabase);
    form->addRow(QStringLiteral("进度:"), ProgressBar1);
    auto *hint = new QLabel(QStringLiteral("备份恢复为一个新帐套, 当前帐套不会被改动; 恢复后重新登录时选择新帐套."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch(1);
    // Enabled only while the file name has the PostgreSQL custom backup format, through the
    // textChanged handler below.
    edtDatabase->setEnabled(false);

    const QString current = Param("zhangtao");
    // Proposes the current account set's name with (恢复) appended; empty when no name is known.
    edtName->setText(current.isEmpty() ? QString() : current + QStringLiteral("(恢复)"));
    connect(edtFile, &QLineEdit::textChanged, this, [this](const QString &file) {
        edtDatabase->setEnabled(BackupFormatOf(file.trimmed()) == BackupFormat::PgCustom);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = DialogService::instance().openFileName(
            QStringLiteral("备份文件"), QStringLiteral("备份文件 (*.db *.backup);;所有文件 (*)"), HomePath(QStringLiteral("backup")));
        if (!chosen.isEmpty())
            edtFile->setText(chosen);
    });
    resize(560, 240);
}

bool TfRestoreData::Restore()
{
    RestoreRequest request;
    request.backupFile = edtFile->text().trimmed();
    request.home = HomeFolder();
    request.name = edtName->text().trimmed();
    request.pgFolder = PostgreSqlFolderSetting();
    // Both the backup file and a new name are required.
    if (request.backupFile.isEmpty() || request.name.isEmpty()) {
        ShowInfo(QStringLiteral("请指定备份文件和新帐套名"));
        return false;
    }
    if (BackupFormatOf(request.backupFile) == BackupFormat::PgCustom) {
        // A server backup goes into a new database on the server of the open account set, reached
        // with the same login.
        QString why;
        const auto current = PluginHost::context().pool ? LocationOfConnection(PluginHost::pool().database(), &why)
                                                         : std::optional<AccountSetLocation>();
        // A server backup needs an open account set on PostgreSQL; a missing pool or an account
        // set of another kind refuses it.
        if (!current || current->kind != AccountSetLocation::PostgreSQL) {
            ShowInfo(QStringLiteral("这是 PostgreSQL 的备份: 请在服务器上的帐套中恢复, 或用 acctset restore"));
            return false;
        }
        // Takes the current connection and replaces only its database with the name the operator
        // typed.
        request.server = *current;
        request.server.database = edtDatabase->text().trimmed();
        // The password is marked for saving only when the current login has one.
        request.savePassword = !current->password.isEmpty();
        if (request.server.database.isEmpty()) {
            ShowInfo(QStringLiteral("请指定新数据库名"));
            return false;
        }
    }
    aRestore->setEnabled(false);
    QString error;
    // Filled by RestoreAccountSet with where the new account set ended up, and used in the log
    // line.
    AccountSetLocation restored;
    const bool ok = RunWithProgress(
        ProgressBar1,
        [&](const BackupProgress &progress, QString *message) { return RestoreAccountSet(request, progress, message, &restored); },
        &error);
    aRestore->setEnabled(true);
    if (!ok) {
        ShowInfo(QStringLiteral("恢复失败: ") + error);
        return false;
    }
    // The restore is logged with the backup path, the new name and its location before the
    // operator is told to pick the set at the next login.
    Log(QStringLiteral("恢复"), QStringLiteral("备份 %1 恢复为帐套 %2 (%3)")
                                  .arg(QDir::toNativeSeparators(request.backupFile), request.name, restored.describe()));
    ShowInfo(QStringLiteral("已恢复为新帐套 %1, 重新登录时可以选择它").arg(request.name));
    return true;
}

} // namespace basedata
