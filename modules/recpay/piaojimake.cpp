#include "piaojimake.h"

#include "billformopening.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "sqldialect.h"
#include "yingshoupiaoji.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace recpay {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateMask = QStringLiteral("0000-00-00;_");

TCDBInplaceGridComboBox *ListBox(QWidget *parent, const QString &name, const QString &field, const QStringList &items)
{
    auto *box = new TCDBInplaceGridComboBox(parent);
    box->setObjectName(name);
    box->FieldName = field;
    box->setProperty("Hint", QStringLiteral("="));
    box->CanInput = true;
    box->SetItems(items);
    return box;
}

TCDBCustomEdit *DateBox(QWidget *parent, const QString &name, const QString &field, const QString &hint)
{
    auto *edit = new TCDBCustomEdit(parent);
    edit->setObjectName(name);
    edit->FieldName = field;
    edit->Hint = hint;
    edit->setInputMask(kDateMask);
    return edit;
}

TCDBEdit *Edit(QWidget *parent, const QString &name)
{
    auto *edit = new TCDBEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A date typed into a masked box; invalid (or incomplete) gives a null date.
QDate TypedDate(const QString &text) { return QDate::fromString(text.trimmed(), kDateFormat); }

QStringList ColumnTexts(TVXDataSetSpool &pool, const QString &sql)
{
    QStringList items;
    PooledQuery q(pool, sql);
    for (q->first(); !q->eof(); q->next())
        items << q->text(0);
    return items;
}

// "caption:value" pieces of the filled fields, as the remark of a history line.
QString Remark(const QList<std::pair<QString, QString>> &fields)
{
    QStringList pieces;
    for (const auto &[caption, value] : fields)
        if (!value.trimmed().isEmpty())
            pieces << caption + QLatin1Char(':') + value.trimmed();
    return pieces.join(QLatin1Char(' '));
}

} // namespace

const QString TfPJMake::kStatement = QStringLiteral("SELECT 票据号码,票况,票别,收票时间,到期日期,客户代码,客户名称 FROM YSPJB");

TfPJMake::TfPJMake(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    Title->setText(QStringLiteral("应收票据处理"));
    FILEINFO->TableName = QStringLiteral("YSPJB");
    FILEINFO->KeyFieldName = QStringLiteral("票据号码");
    Grid1->SetRowSelect(true);
    buildConditions();

    aDX = new QAction(QStringLiteral("兑现"), this);
    aDX->setObjectName(QStringLiteral("aDX"));
    aTX = new QAction(QStringLiteral("贴现"), this);
    aTX->setObjectName(QStringLiteral("aTX"));
    aZF = new QAction(QStringLiteral("作废"), this);
    aZF->setObjectName(QStringLiteral("aZF"));
    QAction *before = ToolBar1->actions().value(1);
    for (QAction *a : {aDX, aTX, aZF}) {
        ToolBar1->insertAction(before, a);
        PopupMenu1->addAction(a);
    }
    ToolBar1->insertSeparator(before);
    connect(aDX, &QAction::triggered, this, [this] { aDXExecute(); });
    connect(aTX, &QAction::triggered, this, [this] { aTXExecute(); });
    connect(aZF, &QAction::triggered, this, [this] { aZFExecute(); });
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        if (row < 1 || Grid1->IsTotalRow(row))
            return;
        const QString key = CurrentNote();
        if (!key.isEmpty())
            OpenDocument(key);
    });
    buildPanels();
}

void TfPJMake::buildConditions()
{
    auto *layout = static_cast<QGridLayout *>(grpDefault->layout());
    cbxPK = ListBox(grpDefault, QStringLiteral("cbxPK"), QStringLiteral("票况"),
                    {QStringLiteral("收票"), QStringLiteral("兑现"), QStringLiteral("贴现"), QStringLiteral("作废"),
                     QStringLiteral("托收"), QStringLiteral("质押"), QStringLiteral("转付"), QStringLiteral("退票")});
    cbxPB = ListBox(grpDefault, QStringLiteral("cbxPB"), QStringLiteral("票别"),
                    {QStringLiteral("支票"), QStringLiteral("本票"), QStringLiteral("汇票")});
    edtDQ1 = DateBox(grpDefault, QStringLiteral("edtDQ1"), QStringLiteral("到期日期"), QStringLiteral(">="));
    edtDQ2 = DateBox(grpDefault, QStringLiteral("edtDQ2"), QStringLiteral("到期日期"), QStringLiteral("<="));
    cbxKH = ListBox(grpDefault, QStringLiteral("cbxKH"), QStringLiteral("客户代码"), {});
    const QList<std::pair<QString, QWidget *>> rows{{QStringLiteral("票况"), cbxPK},
                                                    {QStringLiteral("票别"), cbxPB},
                                                    {QStringLiteral("到期日期 从"), edtDQ1},
                                                    {QStringLiteral("到"), edtDQ2},
                                                    {QStringLiteral("客户代码"), cbxKH}};
    for (int i = 0; i < rows.size(); ++i) {
        layout->addWidget(new QLabel(rows[i].first, grpDefault), i, 0);
        layout->addWidget(rows[i].second, i, 1);
        AttachConfirmKey(rows[i].second);
    }
}

QDialog *TfPJMake::newPanel(const QString &title, QPushButton *&ok)
{
    auto *panel = new QDialog(this);
    panel->setWindowTitle(title);
    panel->setModal(true);
    auto *body = new QVBoxLayout(panel);
    body->addLayout(new QFormLayout);
    ok = new QPushButton(QStringLiteral("确定"), panel);
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("取消"), panel);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, panel, &QDialog::reject);
    return panel;
}

void TfPJMake::buildPanels()
{
    auto form = [](QDialog *panel) { return static_cast<QFormLayout *>(panel->layout()->itemAt(0)->layout()); };

    palDX = newPanel(QStringLiteral("票据兑现"), btnDXOK);
    palDX->setObjectName(QStringLiteral("palDX"));
    edtDXRQ = DateBox(palDX, QStringLiteral("edtDXRQ"), QString(), QString());
    edtDXBZ = Edit(palDX, QStringLiteral("edtDXBZ"));
    form(palDX)->addRow(QStringLiteral("兑现日期"), edtDXRQ);
    form(palDX)->addRow(QStringLiteral("备注"), edtDXBZ);

    palTX = newPanel(QStringLiteral("票据贴现"), btnTXOK);
    palTX->setObjectName(QStringLiteral("palTX"));
    cbxTXZH = ListBox(palTX, QStringLiteral("cbxTXZH"), QString(), {});
    edtTXTS = Edit(palTX, QStringLiteral("edtTXTS"));
    edtTXWB = Edit(palTX, QStringLiteral("edtTXWB"));
    edtTXLXBB = Edit(palTX, QStringLiteral("edtTXLXBB"));
    edtTXLXWB = Edit(palTX, QStringLiteral("edtTXLXWB"));
    form(palTX)->addRow(QStringLiteral("贴现帐户"), cbxTXZH);
    form(palTX)->addRow(QStringLiteral("帐现天数"), edtTXTS);
    form(palTX)->addRow(QStringLiteral("外币金额"), edtTXWB);
    form(palTX)->addRow(QStringLiteral("损失利息(本币)"), edtTXLXBB);
    form(palTX)->addRow(QStringLiteral("损失利息(外币)"), edtTXLXWB);

    palZF = newPanel(QStringLiteral("票据转付"), btnZFOK);
    palZF->setObjectName(QStringLiteral("palZF"));
    cbxZFCS = ListBox(palZF, QStringLiteral("cbxZFCS"), QString(), {});
    edtZFLX = Edit(palZF, QStringLiteral("edtZFLX"));
    edtZFRQ = DateBox(palZF, QStringLiteral("edtZFRQ"), QString(), QString());
    chkZFCX = new QCheckBox(QStringLiteral("冲销应付帐款"), palZF);
    chkZFCX->setObjectName(QStringLiteral("chkZFCX"));
    form(palZF)->addRow(QStringLiteral("转付厂商"), cbxZFCS);
    form(palZF)->addRow(QStringLiteral("票据利息"), edtZFLX);
    form(palZF)->addRow(QStringLiteral("转付日期"), edtZFRQ);
    form(palZF)->addRow(QString(), chkZFCX);
}

void TfPJMake::FormCreated()
{
    TfbiaoBaseClass2::FormCreated();
    if (!HasSession())
        return;
    // A state change rewrites the note: it takes the right to modify notes.
    const bool modify = Permissions::HasRight(params().value(QStringLiteral("quanxian")), TfdYSPJ::kFunction,
                                              Permissions::Modify);
    for (QAction *a : {aDX, aTX, aZF})
        a->setEnabled(modify);
    try {
        cbxKH->SetItems(ColumnTexts(pool(), QStringLiteral("SELECT 客户代码 FROM XSKHB WHERE 客户代码 IS NOT NULL ORDER BY 客户代码")));
        cbxTXZH->SetItems(ColumnTexts(pool(), QStringLiteral("SELECT 帐户名 FROM STYHB ORDER BY 帐户名")));
        cbxZFCS->SetItems(ColumnTexts(pool(), QStringLiteral("SELECT 供应商代码 FROM CGGYSB WHERE 供应商代码 IS NOT NULL ORDER BY 供应商代码")));
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

QString TfPJMake::conditionPiece(QWidget *control, const QString &field) const
{
    const QString hint = control->property("Hint").toString();
    if (control == edtDQ1 || control == edtDQ2) {
        const QDate date = TypedDate(edtDQ1 == control ? edtDQ1->text() : edtDQ2->text());
        if (!date.isValid())
            return {};
        // The due date carries a time of day: "up to" a day takes the whole day.
        const QDateTime bound = control == edtDQ1 ? QDateTime(date, QTime(0, 0)) : QDateTime(date, QTime(23, 59, 59));
        return field + QLatin1Char(' ') + hint + QLatin1Char(' ') + pool().dialect().dateTimeLiteral(bound);
    }
    const QString text = static_cast<TCDBInplaceGridComboBox *>(control)->text().trimmed();
    if (text.isEmpty())
        return {};
    return field + hint + QLatin1Char(' ') + pool().dialect().quoteText(text);
}

void TfPJMake::BitBtn1Click()
{
    if (radDefault->isChecked())
        meoLogic->setPlainText(BuildWhereClause(grpDefault, pool().dialect(),
                                                [this](QWidget *control, const QString &field) {
                                                    return conditionPiece(control, field);
                                                }));
    RefreshData();
}

void TfPJMake::RefreshData()
{
    QString sql = kStatement;
    const QString condition = Condition().trimmed();
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" ORDER BY 票据号码");
    OpenReportStatement(sql);
}

QString TfPJMake::CurrentNote() const
{
    const int row = Grid1->Row();
    if (row < 1 || row >= Grid1->RowCount() || Grid1->IsTotalRow(row))
        return {};
    for (int c = 0; c < Grid1->ColCount(); ++c)
        if (Grid1->Cells(c, 0) == FILEINFO->KeyFieldName)
            return Grid1->Cells(c, row);
    return {};
}

void TfPJMake::OpenDocument(const QString &key) { OpenBillFormByName(QStringLiteral("TfdYSPJ"), key); }

bool TfPJMake::ChangeState(const QString &number, const QString &state, const QString &date, const QString &remark)
{
    try {
        Transaction transaction(pool());
        PooledQuery q(pool());
        q->open(QStringLiteral("SELECT 票据号码 FROM YSPJB WHERE 票据号码=?"), {number});
        if (q->eof()) {
            DialogService::instance().showMessage(QStringLiteral("没有找到票据:") + number);
            return false;
        }
        q->execute(QStringLiteral("INSERT INTO YSPJB_ITEM(票据号码,票况,变动日期,变动人,备注) VALUES(?,?,?,?,?)"),
                   {number, state, date, params().value(QStringLiteral("username")), remark});
        q->execute(QStringLiteral("UPDATE YSPJB SET 票况=? WHERE 票据号码=?"), {state, number});
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        DialogService::instance().showMessage(QStringLiteral("保存数据失败,提示:") + e.message());
    }
    return false;
}

void TfPJMake::runPanel(QDialog *panel, const QString &state, const std::function<QString()> &date,
                        const std::function<QString()> &remark)
{
    const QString number = CurrentNote();
    if (number.isEmpty()) {
        DialogService::instance().showMessage(QStringLiteral("请先选择一张票据"));
        return;
    }
    QPushButton *ok = panel == palDX ? btnDXOK : panel == palTX ? btnTXOK : btnZFOK;
    const QMetaObject::Connection stored = connect(ok, &QPushButton::clicked, panel, [=, this] {
        const QString when = date();
        if (when.isEmpty()) {
            DialogService::instance().showMessage(QStringLiteral("日期不正确,请按 yyyy-mm-dd 录入"));
            return;
        }
        if (ChangeState(number, state, when, remark()))
            panel->accept();
    });
    panel->setWindowTitle(panel->windowTitle().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + number);
    panel->exec();
    disconnect(stored);
    panel->setWindowTitle(panel->windowTitle().section(QLatin1Char(' '), 0, 0));
    if (panel->result() == QDialog::Accepted)
        RefreshData();
}

void TfPJMake::aDXExecute()
{
    if (edtDXRQ->text() == QStringLiteral("--"))
        edtDXRQ->setText(QDate::currentDate().toString(kDateFormat));
    edtDXRQ->setFocus(Qt::OtherFocusReason);
    QMetaObject::invokeMethod(edtDXRQ, [this] { edtDXRQ->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    runPanel(
        palDX, QStringLiteral("兑现"),
        [this] {
            const QDate d = TypedDate(edtDXRQ->text());
            return d.isValid() ? d.toString(kDateFormat) : QString();
        },
        [this] { return edtDXBZ->text().trimmed(); });
}

void TfPJMake::aTXExecute()
{
    QMetaObject::invokeMethod(cbxTXZH, [this] { cbxTXZH->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    runPanel(
        palTX, QStringLiteral("贴现"), [] { return QDate::currentDate().toString(kDateFormat); },
        [this] {
            return Remark({{QStringLiteral("贴现帐户"), cbxTXZH->text()},
                           {QStringLiteral("帐现天数"), edtTXTS->text()},
                           {QStringLiteral("外币金额"), edtTXWB->text()},
                           {QStringLiteral("损失利息(本币)"), edtTXLXBB->text()},
                           {QStringLiteral("损失利息(外币)"), edtTXLXWB->text()}});
        });
}

void TfPJMake::aZFExecute()
{
    // A note already paid out is voided only when the operator says so.
    const QString number = CurrentNote();
    if (!number.isEmpty()) {
        const QString state =
            QueryFirstText(pool(), QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码=?"), {number}).trimmed();
        if (state == QStringLiteral("兑现")
            && AskQuestion(QStringLiteral("票据 ") + number + QStringLiteral(" 已经兑现,确定要作废吗?"), QStringLiteral("提示"), 4)
                   != DialogService::Yes)
            return;
    }
    if (edtZFRQ->text() == QStringLiteral("--"))
        edtZFRQ->setText(QDate::currentDate().toString(kDateFormat));
    QMetaObject::invokeMethod(cbxZFCS, [this] { cbxZFCS->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    runPanel(
        palZF, QStringLiteral("作废"),
        [this] {
            const QDate d = TypedDate(edtZFRQ->text());
            return d.isValid() ? d.toString(kDateFormat) : QString();
        },
        [this] {
            return Remark({{QStringLiteral("转付厂商"), cbxZFCS->text()},
                           {QStringLiteral("票据利息"), edtZFLX->text()},
                           {QStringLiteral("冲销应付帐款"), chkZFCX->isChecked() ? QStringLiteral("是") : QString()}});
        });
}

} // namespace recpay
