#pragma once

#include "accountsetbackup.h"

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace basedata {

// Runs a backup or restore on a worker thread while the form shows its progress; the form waits
// for the end (the operator sees the bar move), then the result is back on the form's thread.
bool RunWithProgress(QProgressBar *bar, const std::function<bool(const BackupProgress &, QString *)> &work, QString *error);

// 备份数据 (function 232): a backup of the open account set to a file the operator chooses
// (by default "<account set> <date time>" in the home folder's backup/), taken while other
// stations go on working.
class TfBackupData final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFunction = 232;
    explicit TfBackupData(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QAction *aBackup;
    QLabel *lblSource;
    QLineEdit *edtFile;
    QPushButton *btnBrowse;
    QProgressBar *ProgressBar1;

    // Backs up to the file of edtFile; tells the operator the outcome and logs it.
    bool Backup();

private:
    std::optional<AccountSetLocation> m_location;
};

// 恢复数据 (function 232): a backup restored as a NEW account set of the home folder (never over the
// open one), opened and checked before it is listed for the login.
class TfRestoreData final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFunction = 232;
    explicit TfRestoreData(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QAction *aRestore;
    QLineEdit *edtFile;
    QPushButton *btnBrowse;
    QLineEdit *edtName;      // the new account set's name
    QLineEdit *edtDatabase;  // the new database, for a PostgreSQL backup
    QProgressBar *ProgressBar1;

    bool Restore();
};

// Where pg_dump and pg_restore are when they are not on the PATH (user setting "PostgreSQLBin").
QString PostgreSqlFolderSetting();

} // namespace basedata
