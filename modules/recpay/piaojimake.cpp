/*
 * List of receivable notes (YSPJB) with three state actions. Conditions on state, kind, due-date
 * range and customer code are turned into a WHERE clause through conditionPiece; RefreshData reads
 * that condition back and opens kStatement ordered by note number. Each action opens a modal panel
 * from newPanel for the selected row's note. Its OK button is connected only while the panel runs,
 * and ChangeState writes a history line to YSPJB_ITEM and the new 票况 to YSPJB in one transaction,
 * after which the list refreshes. The actions are enabled only with the modify right on the note
 * bill's function.
 */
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
#include "functiontag.h"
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

using namespace Qt::StringLiterals;

namespace recpay {

namespace {

// One format for reading typed dates and for the date text written to the history.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A date typed into a masked box; invalid (or incomplete) gives a null date.
QDate TypedDate(const QString &text) { return QDate::fromString(text.trimmed(), kDateFormat); }

// "caption:value" pieces of the filled fields, as the remark of a history line.
QString Remark(const QList<std::pair<QString, QString>> &fields)
{
    // Blank fields are skipped and values trimmed. For example, {("外币金额", " 100 "), ("备注", "")}
    // gives "外币金额:100".
    QStringList pieces;
    for (const auto &[caption, value] : fields)
        if (!value.trimmed().isEmpty())
            pieces << caption + QLatin1Char(':') + value.trimmed();
    return pieces.join(QLatin1Char(' '));
}

} // namespace

// The list's columns; RefreshData appends the WHERE clause and ORDER BY 票据号码.
const QString TfPJMake::kStatement = QStringLiteral("SELECT 票据号码,票况,票别,收票时间,到期日期,客户代码,客户名称 FROM YSPJB");

// The rights check in FormCreated uses TfdYSPJ's function number, so both classes must share it.
static_assert(TfPJMake::kFunction == TfdYSPJ::kFunction);

TfPJMake::TfPJMake(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("应收票据处理"));
    // CurrentNote finds the note column by this key field name in the header row.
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
    // The new actions go before the toolbar's second action; with fewer than two actions, value(1)
    // is null and insertAction appends them.
    QAction *before = ToolBar1->actions().value(1);
    for (QAction *a : {aDX, aTX, aZF}) {
        ToolBar1->insertAction(before, a);
        PopupMenu1->addAction(a);
    }
    // Inserted before the same action, so the separator follows the three new buttons.
    ToolBar1->insertSeparator(before);
    connect(aDX, &QAction::triggered, this, [this] { aDXExecute(); });
    connect(aTX, &QAction::triggered, this, [this] { aTXExecute(); });
    connect(aZF, &QAction::triggered, this, [this] { aZFExecute(); });
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int row) {
        // Row 0 is the header and the total row holds no note; neither opens a bill.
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
    using B = ConditionField;
    AddConditionBoxes(
        {{B::Lookup, u"cbxPK"_s, u"票况"_s, u"票况"_s, {}, 0, B::Typed | B::Confirms,
          {u"收票"_s, u"兑现"_s, u"贴现"_s, u"作废"_s, u"托收"_s, u"质押"_s, u"转付"_s, u"退票"_s}, u"="_s},
         {B::Lookup, u"cbxPB"_s, u"票别"_s, u"票别"_s, {}, 0, B::Typed | B::Confirms, {u"支票"_s, u"本票"_s, u"汇票"_s},
          u"="_s},
         {B::MaskedDate, u"edtDQ1"_s, u"到期日期"_s, u"到期日期 从"_s, {}, 0, B::Confirms, {}, u">="_s},
         {B::MaskedDate, u"edtDQ2"_s, u"到期日期"_s, u"到"_s, {}, 0, B::Confirms, {}, u"<="_s},
         {B::Lookup, u"cbxKH"_s, u"客户代码"_s, u"客户代码"_s,
          u"SELECT 客户代码 FROM XSKHB WHERE 客户代码 IS NOT NULL ORDER BY 客户代码"_s, 0,
          B::Typed | B::KeepBlankRows | B::Confirms, {}, u"="_s}},
        grpDefault->layout());
    cbxPK = ConditionBox<TCDBInplaceGridComboBox>(u"cbxPK"_s);
    cbxPB = ConditionBox<TCDBInplaceGridComboBox>(u"cbxPB"_s);
    edtDQ1 = ConditionBox<TCDBCustomEdit>(u"edtDQ1"_s);
    edtDQ2 = ConditionBox<TCDBCustomEdit>(u"edtDQ2"_s);
    cbxKH = ConditionBox<TCDBInplaceGridComboBox>(u"cbxKH"_s);
}

// Creates a modal panel whose first item is an empty QFormLayout for the caller to fill;
// buildPanels reaches it as itemAt(0). OK is left unconnected because runPanel connects it for
// each run. Both buttons have autoDefault off, so Enter in a field does not press either one.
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
    using B = ConditionField;
    // Depends on newPanel's order: the form layout is item 0 of the panel's vertical layout.
    auto form = [](QDialog *panel) { return panel->layout()->itemAt(0)->layout(); };

    palDX = newPanel(u"票据兑现"_s, btnDXOK);
    palDX->setObjectName(u"palDX"_s);
    AddConditionBoxes({{B::MaskedDate, u"edtDXRQ"_s, {}, u"兑现日期"_s}, {B::Text, u"edtDXBZ"_s, {}, u"备注"_s}}, form(palDX));
    edtDXRQ = ConditionBox<TCDBCustomEdit>(u"edtDXRQ"_s);
    edtDXBZ = ConditionBox<TCDBEdit>(u"edtDXBZ"_s);

    palTX = newPanel(u"票据贴现"_s, btnTXOK);
    palTX->setObjectName(u"palTX"_s);
    AddConditionBoxes({{B::Lookup, u"cbxTXZH"_s, {}, u"贴现帐户"_s, u"SELECT 帐户名 FROM STYHB ORDER BY 帐户名"_s, 0,
                        B::Typed | B::KeepBlankRows, {}, u"="_s},
                       {B::Text, u"edtTXTS"_s, {}, u"帐现天数"_s},
                       {B::Text, u"edtTXWB"_s, {}, u"外币金额"_s},
                       {B::Text, u"edtTXLXBB"_s, {}, u"损失利息(本币)"_s},
                       {B::Text, u"edtTXLXWB"_s, {}, u"损失利息(外币)"_s}},
                      form(palTX));
    cbxTXZH = ConditionBox<TCDBInplaceGridComboBox>(u"cbxTXZH"_s);
    edtTXTS = ConditionBox<TCDBEdit>(u"edtTXTS"_s);
    edtTXWB = ConditionBox<TCDBEdit>(u"edtTXWB"_s);
    edtTXLXBB = ConditionBox<TCDBEdit>(u"edtTXLXBB"_s);
    edtTXLXWB = ConditionBox<TCDBEdit>(u"edtTXLXWB"_s);

    palZF = newPanel(u"票据转付"_s, btnZFOK);
    palZF->setObjectName(u"palZF"_s);
    AddConditionBoxes({{B::Lookup, u"cbxZFCS"_s, {}, u"转付厂商"_s,
                        u"SELECT 供应商代码 FROM CGGYSB WHERE 供应商代码 IS NOT NULL ORDER BY 供应商代码"_s, 0,
                        B::Typed | B::KeepBlankRows, {}, u"="_s},
                       {B::Text, u"edtZFLX"_s, {}, u"票据利息"_s},
                       {B::MaskedDate, u"edtZFRQ"_s, {}, u"转付日期"_s}},
                      form(palZF));
    cbxZFCS = ConditionBox<TCDBInplaceGridComboBox>(u"cbxZFCS"_s);
    edtZFLX = ConditionBox<TCDBEdit>(u"edtZFLX"_s);
    edtZFRQ = ConditionBox<TCDBCustomEdit>(u"edtZFRQ"_s);
    chkZFCX = new QCheckBox(u"冲销应付帐款"_s, palZF);
    chkZFCX->setObjectName(u"chkZFCX"_s);
    // The cast holds because newPanel put a QFormLayout there; the check box gets a row with an
    // empty label.
    static_cast<QFormLayout *>(form(palZF))->addRow(QString(), chkZFCX);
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
}

QString TfPJMake::conditionPiece(QWidget *control, const QString &field) const
{
    const QString hint = control->property("Hint").toString();
    // A due-date box with no valid date adds no condition.
    if (control == edtDQ1 || control == edtDQ2) {
        const QDate date = TypedDate(edtDQ1 == control ? edtDQ1->text() : edtDQ2->text());
        if (!date.isValid())
            return {};
        // The due date carries a time of day: "up to" a day takes the whole day.
        const QDateTime bound = control == edtDQ1 ? QDateTime(date, QTime(0, 0)) : QDateTime(date, QTime(23, 59, 59));
        // Gives the field, hint and literal separated by blanks. For example, 2006-03-01 to
        // 2006-03-31 gives ">=" at 00:00:00 on the first day and "<=" at 23:59:59 on the last.
        return field + QLatin1Char(' ') + hint + QLatin1Char(' ') + pool().dialect().dateTimeLiteral(bound);
    }
    const QString text = static_cast<TCDBInplaceGridComboBox *>(control)->text().trimmed();
    if (text.isEmpty())
        return {};
    // Other boxes give the field with the hint attached, then the text quoted by the dialect; an
    // empty box adds nothing.
    return field + hint + QLatin1Char(' ') + pool().dialect().quoteText(text);
}

void TfPJMake::BitBtn1Click()
{
    // Only the default condition group rewrites the logic text; otherwise meoLogic keeps what it
    // holds, and RefreshData reads the condition either way.
    if (radDefault->isChecked())
        meoLogic->setPlainText(BuildWhereClause(grpDefault, pool().dialect(),
                                                [this](QWidget *control, const QString &field) {
                                                    return conditionPiece(control, field);
                                                }));
    RefreshData();
}

void TfPJMake::RefreshData()
{
    ParsedCondition where;
    // A condition that cannot be read stops the refresh and the grid stays as it was.
    if (!ReadCondition(where))
        return;
    QString sql = kStatement;
    if (!where.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY 票据号码");
    OpenReportStatement(sql, where.values);
}

QString TfPJMake::CurrentNote() const
{
    const int row = Grid1->Row();
    // The header row, rows past the end and the total row give an empty number, which callers
    // treat as no selection.
    if (row < 1 || row >= Grid1->RowCount() || Grid1->IsTotalRow(row))
        return {};
    // The key column is found by header text, so column order does not matter; without a 票据号码
    // column the result is empty.
    for (int c = 0; c < Grid1->ColCount(); ++c)
        if (Grid1->Cells(c, 0) == FILEINFO->KeyFieldName)
            return Grid1->Cells(c, row);
    return {};
}

void TfPJMake::OpenDocument(const QString &key) { OpenBillFormByName(QStringLiteral("TfdYSPJ"), key); }

bool TfPJMake::ChangeState(const QString &number, const QString &state, const QString &date, const QString &remark)
{
    try {
        // The existence check, the history line and the state update share one transaction; commit
        // is reached only after both writes succeed.
        Transaction transaction(pool());
        PooledQuery q(pool());
        q->open(QStringLiteral("SELECT 票据号码 FROM YSPJB WHERE 票据号码=?"), {number});
        // An unknown number returns false, so runPanel keeps the panel open.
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
        // On failure the message is shown and false is returned, so the panel stays open for
        // another try.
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
    // Picks the OK button of the given panel; any panel other than palDX or palTX falls through to
    // btnZFOK.
    QPushButton *ok = panel == palDX ? btnDXOK : panel == palTX ? btnTXOK : btnZFOK;
    // The connection is made for each run because the note number and callbacks change every time.
    // The lambda captures them by value and is disconnected after exec, so a later run's OK does
    // not also fire this one.
    const QMetaObject::Connection stored = connect(ok, &QPushButton::clicked, panel, [=, this] {
        const QString when = date();
        // An empty date from the callback means an invalid date; the panel stays open.
        if (when.isEmpty()) {
            DialogService::instance().showMessage(QStringLiteral("日期不正确,请按 yyyy-mm-dd 录入"));
            return;
        }
        if (ChangeState(number, state, when, remark()))
            panel->accept();
    });
    // The title becomes the base title plus the number, e.g. "票据兑现 N001"; section 0 keeps the text
    // before the first blank, which also restores it afterwards.
    panel->setWindowTitle(panel->windowTitle().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + number);
    panel->exec();
    disconnect(stored);
    panel->setWindowTitle(panel->windowTitle().section(QLatin1Char(' '), 0, 0));
    // Only an accepted panel, meaning a committed change, refreshes the list; cancel leaves it
    // unchanged.
    if (panel->result() == QDialog::Accepted)
        RefreshData();
}

void TfPJMake::aDXExecute()
{
    // A box holding only "--" gets today's date; a date typed on an earlier run is kept.
    if (edtDXRQ->text() == QStringLiteral("--"))
        edtDXRQ->setText(QDate::currentDate().toString(kDateFormat));
    edtDXRQ->setFocus(Qt::OtherFocusReason);
    // The queued call runs once exec's event loop has started and the panel is shown, so the date
    // box holds focus inside the dialog.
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
    // 贴现 always records today's date, since its panel has no date box; the remark lists the filled
    // fields.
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
    // With no selected note the question is skipped, and runPanel then shows "请先选择一张票据".
    if (!number.isEmpty()) {
        const QString state =
            QueryFirstText(pool(), QStringLiteral("SELECT 票况 FROM YSPJB WHERE 票据号码=?"), {number}).trimmed();
        // Only a stored state of 兑现 asks first; any answer but Yes stops before the panel opens.
        if (state == QStringLiteral("兑现")
            && AskQuestion(QStringLiteral("票据 ") + number + QStringLiteral(" 已经兑现,确定要作废吗?"), QStringLiteral("提示"), 4)
                   != DialogService::Yes)
            return;
    }
    if (edtZFRQ->text() == QStringLiteral("--"))
        edtZFRQ->setText(QDate::currentDate().toString(kDateFormat));
    QMetaObject::invokeMethod(cbxZFCS, [this] { cbxZFCS->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    // The state written is 作废; the remark records 转付厂商, 票据利息 and, when ticked, 冲销应付帐款:是.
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
