#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The dialog "数据导入": a spreadsheet file (.xlsx, .xls or .csv) into the master-data table of the
// list that opens it, with the options of the second page. A long import shows its progress and
// row count and can be stopped with "退出"; a stopped or aborted import changes nothing.
class TfrmImportData : public QDialog {
    Q_OBJECT
public:
    TfrmImportData(const QString &table, const QString &keyField, QWidget *parent = nullptr);
    ~TfrmImportData() override;

    QStackedWidget *pages;
    QLineEdit *edtFileName;
    QPushButton *btnBrowse;
    QCheckBox *chkClearOld;
    QRadioButton *radioReplaceOld;
    QRadioButton *radioSkipOld;
    QRadioButton *radioAsk;
    QRadioButton *radioIgnore;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *btnStart;
    QPushButton *btnExit;
    QProgressBar *prsBar;
    QLabel *lblHints;
    QPlainTextEdit *meoHints;

    // What the operator may do to the table: "导入前,先清除原有数据" needs the delete right,
    // "覆盖原有的" the modify right; a choice not allowed is disabled.
    void setRights(bool mayClear, bool mayReplace);
    // Called inside the import's transaction before it commits (see MasterDataImport).
    std::function<bool(QStringList &messages, QString &error)> beforeCommit;

    // "开始": runs the import; false when nothing was committed.
    bool StartImport();
    bool importing() const { return m_importing; }

protected:
    void reject() override;

private:
    void showPage(int index);
    void browse();

    QString m_table;
    QString m_keyField;
    bool m_mayClear = true;
    bool m_mayReplace = true;
    bool m_importing = false;
    bool m_stopRequested = false;
};
