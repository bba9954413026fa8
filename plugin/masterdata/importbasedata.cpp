/*
 * Implements the import dialog: a file page and an options page, stepped through with Prior and
 * Next. StartImport reads the file's first sheet and enforces the rights set by setRights. It asks
 * before clearing old rows, then runs MasterDataImport with callbacks that write its messages to
 * the log pane and ask the operator. m_importing and m_stopRequested are shared by StartImport,
 * reject and the progress callback, so Exit during an import stops it.
 */
#include "importbasedata.h"

#include "dialogservice.h"
#include "masterdataimport.h"
#include "pluginhost.h"
#include "queryhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmImportData::TfrmImportData(const QString &table, const QString &keyField, QWidget *parent)
    : QDialog(parent), m_table(table), m_keyField(keyField)
{
    setObjectName(QStringLiteral("frmImportData"));
    setWindowTitle(QStringLiteral("数据导入"));

    pages = new QStackedWidget(this);
    auto *filePage = new QWidget(pages);
    filePage->setObjectName(QStringLiteral("tabFile"));
    filePage->setWindowTitle(QStringLiteral("选取文件"));
    auto *fileLayout = new QVBoxLayout(filePage);
    fileLayout->addWidget(new QLabel(QStringLiteral("选取文件"), filePage));
    auto *fileRow = new QHBoxLayout;
    edtFileName = new QLineEdit(filePage);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    btnBrowse = new QPushButton(QStringLiteral("...&O"), filePage);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setAutoDefault(false);
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnBrowse);
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch(1);

    auto *optionPage = new QWidget(pages);
    optionPage->setObjectName(QStringLiteral("tabOptions"));
    optionPage->setWindowTitle(QStringLiteral("导入选项"));
    auto *optionLayout = new QVBoxLayout(optionPage);
    chkClearOld = new QCheckBox(QStringLiteral("导入前,先清除原有数据"), optionPage);
    chkClearOld->setObjectName(QStringLiteral("chkClearOld"));
    optionLayout->addWidget(chkClearOld);
    auto *keyGroup = new QGroupBox(QStringLiteral("关键字重复处理"), optionPage);
    auto *keyLayout = new QVBoxLayout(keyGroup);
    radioReplaceOld = new QRadioButton(QStringLiteral("覆盖原有的"), keyGroup);
    radioReplaceOld->setObjectName(QStringLiteral("radioReplaceOld"));
    radioSkipOld = new QRadioButton(QStringLiteral("不覆盖,跳过"), keyGroup);
    radioSkipOld->setObjectName(QStringLiteral("radioSkipOld"));
    // The defaults are to skip existing keys and to ignore faulty rows.
    radioSkipOld->setChecked(true);
    keyLayout->addWidget(radioReplaceOld);
    keyLayout->addWidget(radioSkipOld);
    optionLayout->addWidget(keyGroup);
    auto *errorGroup = new QGroupBox(QStringLiteral("出错时处理"), optionPage);
    auto *errorLayout = new QVBoxLayout(errorGroup);
    radioAsk = new QRadioButton(QStringLiteral("给出提示,等待选择处理方式"), errorGroup);
    radioAsk->setObjectName(QStringLiteral("radioAsk"));
    radioIgnore = new QRadioButton(QStringLiteral("忽略错误行,继续"), errorGroup);
    radioIgnore->setObjectName(QStringLiteral("radioIgnore"));
    radioIgnore->setChecked(true);
    errorLayout->addWidget(radioAsk);
    errorLayout->addWidget(radioIgnore);
    optionLayout->addWidget(errorGroup);
    optionLayout->addStretch(1);
    pages->addWidget(filePage);
    pages->addWidget(optionPage);

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnPrior = button(QStringLiteral("btnPrior"), QStringLiteral("上一步"));
    btnNext = button(QStringLiteral("btnNext"), QStringLiteral("下一步"));
    btnStart = button(QStringLiteral("btnStart"), QStringLiteral("开始"));
    btnExit = button(QStringLiteral("btnExit"), QStringLiteral("退出"));

    prsBar = new QProgressBar(this);
    prsBar->setObjectName(QStringLiteral("prsBar"));
    prsBar->setOrientation(Qt::Vertical);
    prsBar->setTextVisible(false);
    lblHints = new QLabel(this);
    lblHints->setObjectName(QStringLiteral("lblHints"));
    meoHints = new QPlainTextEdit(this);
    meoHints->setObjectName(QStringLiteral("meoHints"));
    meoHints->setReadOnly(true);
    meoHints->setVisible(false);

    auto *left = new QVBoxLayout;
    left->addWidget(pages, 1);
    left->addWidget(lblHints);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {btnPrior, btnNext, btnStart, btnExit})
        buttons->addWidget(b);
    left->addLayout(buttons);
    auto *main = new QHBoxLayout(this);
    main->addWidget(prsBar);
    main->addLayout(left, 1);
    main->addWidget(meoHints, 1);

    connect(btnBrowse, &QPushButton::clicked, this, [this] { browse(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { showPage(pages->currentIndex() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { showPage(pages->currentIndex() + 1); });
    connect(btnStart, &QPushButton::clicked, this, [this] { StartImport(); });
    connect(btnExit, &QPushButton::clicked, this, &TfrmImportData::reject);
    showPage(0);
    resize(440, 300);
}

TfrmImportData::~TfrmImportData() = default;

void TfrmImportData::setRights(bool mayClear, bool mayReplace)
{
    m_mayClear = mayClear;
    m_mayReplace = mayReplace;
    // Disallowed choices are also reset to the allowed one, so the dialog never shows a checked
    // option the operator may not use.
    if (!mayClear)
        chkClearOld->setChecked(false);
    chkClearOld->setEnabled(mayClear);
    chkClearOld->setToolTip(mayClear ? QString() : QStringLiteral("不具有删除权限"));
    if (!mayReplace && radioReplaceOld->isChecked())
        radioSkipOld->setChecked(true);
    radioReplaceOld->setEnabled(mayReplace);
    radioReplaceOld->setToolTip(mayReplace ? QString() : QStringLiteral("不具有修改权限"));
}

void TfrmImportData::showPage(int index)
{
    // Clamps the index, so Prior on the first page stays on page 0.
    index = qBound(0, index, pages->count() - 1);
    pages->setCurrentIndex(index);
    btnPrior->setEnabled(index > 0);
    btnNext->setEnabled(index + 1 < pages->count());
}

void TfrmImportData::browse()
{
    const QString path = DialogService::instance().openFileName(
        QStringLiteral("数据导入"), QStringLiteral("Excel File(*.xls *.xlsx);;CSV File(*.csv)"));
    if (!path.isEmpty())
        edtFileName->setText(path);
}

void TfrmImportData::reject()
{
    // While importing, "退出" (or Esc) stops the import; nothing of it is kept.
    if (m_importing) {
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
}

bool TfrmImportData::StartImport()
{
    // Blocks re-entry through the event processing in the progress callback.
    if (m_importing)
        return false;
    if (!meoHints->isVisible()) {
        meoHints->setVisible(true);
        // On the first run the log pane is shown and the dialog widened by 320 pixels to make room
        // for it.
        resize(width() + 320, height());
    }
    const QString path = edtFileName->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;

    SheetTable sheet;
    QString error;
    lblHints->setText(QStringLiteral("正在读取文件......"));
    // Excludes user input, so the label is painted before reading the file without the operator
    // acting mid-read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!ReadFirstSheet(path, sheet, &error)) {
        lblHints->clear();
        ShowInfo(QStringLiteral("读取文件失败:") + error);
        return false;
    }

    // The rights are checked again here, because the options may have been set before setRights
    // was called.
    if ((chkClearOld->isChecked() && !m_mayClear) || (radioReplaceOld->isChecked() && !m_mayReplace)) {
        ShowInfo(QStringLiteral("不具有此操作的权限"));
        return false;
    }
    if (chkClearOld->isChecked()) {
        // Say how much goes before anything goes.
        const QString rows =
            QueryFirstText(PluginHost::pool(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_table));
        // An empty count result is shown as 0.
        if (AskQuestion(QStringLiteral("导入前将清除原有的 ") + (rows.isEmpty() ? QStringLiteral("0") : rows)
                            + QStringLiteral(" 行数据,确定要清除吗?"),
                        QStringLiteral("提示"), 4)
            != DialogService::Yes)
            return false;
    }

    MasterDataImport import(PluginHost::pool(), m_table, m_keyField);
    import.beforeCommit = beforeCommit;
    import.clearOld = chkClearOld->isChecked();
    import.replaceExisting = radioReplaceOld->isChecked();
    import.ignoreErrors = radioIgnore->isChecked();
    import.continueWithIgnoredColumns = [this, &import] {
        // Pending messages are written to the log before the question, so the operator sees which
        // columns were ignored.
        meoHints->appendPlainText(import.messages.join(QLatin1Char('\n')));
        import.messages.clear();
        return AskQuestion(QStringLiteral("原文件中有列项被忽略了,是否继续导入?"), QStringLiteral("提示"), 4)
               == DialogService::Yes;
    };
    import.abortAfterError = [this, &import] {
        // Shows the errors gathered so far before asking whether to abort.
        meoHints->appendPlainText(import.messages.join(QLatin1Char('\n')));
        import.messages.clear();
        return AskQuestion(QStringLiteral("数据出现问题,中止退出吗?"), QStringLiteral("提醒"), 4) == DialogService::Yes;
    };
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    import.progress = [this, &sinceEvents](int row, int lastRow) {
        // The range is at least 1, so a sheet with a single row still sets a valid range.
        prsBar->setRange(1, qMax(1, lastRow));
        prsBar->setValue(row);
        // Events are processed at most every 50 ms, and also at row 2 so the label appears at
        // once. For example, row 2 of lastRow 101 shows "1 / 100".
        if (sinceEvents.elapsed() >= 50 || row == 2) {
            lblHints->setText(QStringLiteral("正在导入...... %1 / %2").arg(row - 1).arg(lastRow - 1));
            // Lets the operator press "退出" to stop.
            QApplication::processEvents();
            sinceEvents.restart();
        }
        // Returning false asks the import to stop; m_stopRequested is set by reject.
        return !m_stopRequested;
    };

    // Set before run, so Exit during the import only stops it instead of closing the dialog.
    m_importing = true;
    m_stopRequested = false;
    btnStart->setEnabled(false);
    const MasterDataImport::Result result = import.run(sheet);
    m_importing = false;
    btnStart->setEnabled(true);
    // Messages not yet flushed by a question are added to the log here.
    if (!import.messages.isEmpty())
        meoHints->appendPlainText(import.messages.join(QLatin1Char('\n')));

    // Only Imported falls through to the completion report; every other result returns false.
    switch (result) {
    case MasterDataImport::NothingMapped:
        lblHints->clear();
        DialogService::instance().showMessage(QStringLiteral("原文件中不包含任何可导入的数据分列"));
        return false;
    case MasterDataImport::Declined:
        lblHints->clear();
        return false;
    case MasterDataImport::Stopped:
        lblHints->setText(QStringLiteral("导入已停止,数据没有改变"));
        meoHints->appendPlainText(QStringLiteral("导入已停止,数据没有改变"));
        return false;
    case MasterDataImport::Aborted:
        lblHints->setText(QStringLiteral("导入已中止,数据没有改变"));
        meoHints->appendPlainText(QStringLiteral("导入已中止,数据没有改变"));
        return false;
    case MasterDataImport::Failed:
        lblHints->clear();
        ShowInfo(QStringLiteral("保存数据失败,代码:") + import.error);
        return false;
    case MasterDataImport::Refused:
        lblHints->setText(QStringLiteral("导入被拒绝,数据没有改变"));
        meoHints->appendPlainText(QStringLiteral("导入被拒绝,数据没有改变"));
        ShowInfo(import.error);
        return false;
    case MasterDataImport::Imported:
        break;
    }
    lblHints->setText(QStringLiteral("导入完成"));
    ShowInfo(QStringLiteral("导入完成"));
    // Reports the sheet's data row count next to the count actually imported.
    meoHints->appendPlainText(QStringLiteral("共计资料行数 ") + QString::number(import.dataRows)
                              + QStringLiteral(",导入行数 ") + QString::number(import.importedRows));
    return true;
}
