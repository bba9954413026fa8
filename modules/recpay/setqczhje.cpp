/*
 * Keeps the opening balance of each settlement account and currency for the period the books start
 * in (JCZHB), and seeds or shifts the running balance (ZHJEB) to match. The period comes once from
 * the session and is fixed for the life of the form. The quick conditions become a condition text
 * that RefreshData adds to the period filter. F3, the tool-bar button or a double-click on a line
 * opens the modal entry panel. Its 确定 button checks the three boxes and writes both tables in one
 * transaction. The list reloads only after a write succeeds.
 */
#include "setqczhje.h"

#include "accountbalancelist.h"

#include "cdbcustomedit.h"
#include "cdbinplacecombogrid.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "controlwalk.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "functiontag.h"
#include "money.h"
#include "numberformat.h"
#include "permissions.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "sessionparams.h"
#include "sqldialect.h"

#include <QAction>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace recpay {

namespace {

// Enter moves to the next box, as in every entry dialog of the system.
class EntryPanel final : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // Enter and Return never reach the default-button handling of QDialog here, so pressing Enter
    // in a box never confirms the panel; only a click on 确定 does.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace

// The build stops if this form and the account-balance list ever get different function numbers,
// so the modify right checked here stays the one that list grants.
static_assert(TfSetZHJE::kFunction == TfbZHJEBiao::kFunction);

TfSetZHJE::TfSetZHJE(QWidget *parent) : TfbiaoBaseClass2(parent)
{
    SetObjectTag(this, kFunction);
    setObjectName(QStringLiteral("fSetZHJE"));
    Title->setText(QStringLiteral("设置帐户期初金额"));
    FILEINFO->TableName = QStringLiteral("JCZHB");
    FILEINFO->KeyFieldName = QStringLiteral("帐户名");

    // The period the books start in, from the session.
    QDate start = QDate::fromString(PluginHost::params().value(QStringLiteral("kjstartdate")).left(10),
                                    QStringLiteral("yyyy-MM-dd"));
    // A missing or unparsable start date falls back to today, so the form still opens on a valid
    // year and month.
    if (!start.isValid())
        start = QDate::currentDate();
    m_year = start.year();
    m_month = start.month();
    buildConditions();

    // F3 is this form's entry key; the condition panel keeps its tool-bar button.
    aAdvance->setShortcut(QKeySequence());
    aSetQCJE = new QAction(QStringLiteral("设置期初"), this);
    aSetQCJE->setObjectName(QStringLiteral("aSetQCJE"));
    aSetQCJE->setShortcut(Qt::Key_F3);
    // F3 fires only while focus is inside this form, so other open forms with their own F3 are not
    // affected.
    aSetQCJE->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aSetQCJE);
    connect(aSetQCJE, &QAction::triggered, this, [this] { aSetQCJEExecute(); });
    aClearZero = new QAction(QStringLiteral("请除零"), this);
    aClearZero->setObjectName(QStringLiteral("aClearZero"));
    aClearZero->setToolTip(QStringLiteral("清空空的或为零的库存记录"));
    // value(1) gives a null action when the tool bar has fewer than two actions, and insertAction
    // then appends at the end instead of placing the new buttons after the first one.
    QAction *before = ToolBar1->actions().value(1);
    ToolBar1->insertAction(before, aSetQCJE);
    ToolBar1->insertAction(before, aClearZero);
    ToolBar1->insertSeparator(before);
    PopupMenu1->addAction(aSetQCJE);

    Grid1->SetRowSelect(true);
    Grid1->SetSQLDATA(QStringLiteral("帐户名,币别,期初金额"));
    // The clicked line's row goes to Grid1DblClick; the column is ignored, so any cell of a line
    // opens that line.
    connect(Grid1, &TCDGrid::OnCellDblClick, this, [this](TCDGrid *, int, int line) { Grid1DblClick(line); });
    buildEntryPanel();
}

void TfSetZHJE::buildConditions()
{
    using B = ConditionField;
    QLayout *layout = grpDefault->layout();
    // The account-type list has a blank first item, which means no condition. The currency list is
    // read from STBZB with a blank first row for the same purpose.
    AddConditionBoxes({{B::Lookup, u"帐户类型"_s, u"帐户类型"_s, u"帐户类型"_s, {}, 0, B::Confirms, {QString(), u"现金"_s, u"银存"_s}},
                       {B::Lookup, u"币别"_s, u"币别"_s, u"币别"_s, u"SELECT 货币符号 FROM STBZB"_s, 0,
                        B::Confirms | B::BlankFirst | B::KeepBlankRows}},
                      layout);
    cbType = ConditionBox<TCDBInplaceGridComboBox>(u"帐户类型"_s, grpDefault);
    cbCurrency = ConditionBox<TCDBInplaceGridComboBox>(u"币别"_s, grpDefault);
    // The year and month only show the start period. They are disabled because every read and
    // write uses m_year and m_month from the session, not these boxes.
    spnYear = new QSpinBox(grpDefault);
    spnYear->setObjectName(u"启帐年份"_s);
    spnYear->setRange(1990, 3000);
    spnYear->setValue(m_year);
    spnYear->setEnabled(false);
    spnMonth = new QSpinBox(grpDefault);
    spnMonth->setObjectName(u"启帐月份"_s);
    spnMonth->setRange(1, 12);
    spnMonth->setValue(m_month);
    spnMonth->setEnabled(false);
    PlaceConditionBox(u"启帐年份"_s, spnYear, layout);
    PlaceConditionBox(u"启帐月份"_s, spnMonth, layout);
}

TfSetZHJE::~TfSetZHJE() = default;

void TfSetZHJE::buildEntryPanel()
{
    palEntry = new EntryPanel(this);
    palEntry->setObjectName(QStringLiteral("palEntry"));
    palEntry->setWindowTitle(QStringLiteral("设置帐户期初金额"));
    auto *form = new QFormLayout(palEntry);
    using B = ConditionField;
    // Their lists are read each time the panel opens, so that accounts added meanwhile are offered.
    AddConditionBoxes({{B::Lookup, u"帐户名称"_s, {}, u"帐户名称"_s, u"SELECT 帐户名 FROM STYHB ORDER BY 帐户名"_s, 0,
                        B::OnDemand | B::KeepBlankRows},
                       {B::Lookup, u"币别"_s, {}, u"币别"_s, u"SELECT 货币符号 FROM STBZB"_s, 0, B::OnDemand | B::KeepBlankRows},
                       {B::Number, u"期初金额"_s, {}, u"期初金额"_s}},
                      form);
    cBH = ConditionBox<TCDBInplaceGridComboBox>(u"帐户名称"_s, palEntry);
    cCurrency = ConditionBox<TCDBInplaceGridComboBox>(u"币别"_s, palEntry);
    edtAmount = ConditionBox<TCDBEdit>(u"期初金额"_s, palEntry);
    Button1 = new QPushButton(QStringLiteral("确定"), palEntry);
    Button1->setObjectName(QStringLiteral("Button1"));
    // A focused QPushButton without autoDefault ignores Enter, so the key passes to EntryPanel and
    // moves focus on. Enter on 确定 therefore never saves.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("取消"), palEntry);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Cancel closes the panel without touching either table.
    connect(Button2, &QPushButton::clicked, palEntry, &QDialog::reject);
    // A change of either account or currency reloads the amount box with the stored opening amount
    // of that pair for the start period, so the user edits the current value rather than typing
    // blind.
    connect(cBH, &QLineEdit::textChanged, this, [this] { cBHChange(); });
    connect(cCurrency, &QLineEdit::textChanged, this, [this] { cBHChange(); });
}

void TfSetZHJE::BitBtn1Click()
{
    if (radDefault->isChecked()) {
        const SqlDialect &dialect = pool().dialect();
        // The callback turns each non-blank quick condition into one SQL term; a blank box returns
        // an empty string and adds no term.
        meoLogic->setPlainText(BuildWhereClause(grpDefault, dialect, [&](QWidget *control, const QString &) {
            const QString text = static_cast<TCDBInplaceGridComboBox *>(control)->text().trimmed();
            if (text.isEmpty())
                return QString();
            if (control == cbType) {
                // The accounts of that type, named one by one: the condition speaks only of this
                // report's own columns.
                QStringList accounts;
                try {
                    PooledQuery q(pool(), QStringLiteral("SELECT 帐户名 FROM STYHB WHERE 帐户类型=? ORDER BY 帐户名"), {text});
                    for (; !q->eof(); q->next())
                        accounts << dialect.quoteText(q->value(0).toString());
                } catch (const DbError &e) {
                    ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
                }
                // A type with no accounts, or a failed read, still gets one quoted name, so the IN
                // list is never empty, because IN () is not valid SQL.
                if (accounts.isEmpty())
                    accounts << dialect.quoteText(QString());
                return QStringLiteral("帐户名 IN (") + accounts.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            // The only other quick condition box is the currency, which matches the 币别 column
            // directly.
            return QStringLiteral("币别=") + dialect.quoteText(text);
        }));
    }
    // This runs in both modes: with the advanced mode chosen, RefreshData uses whatever condition
    // text the user typed.
    RefreshData();
}

void TfSetZHJE::RefreshData()
{
    ParsedCondition where;
    // An unreadable condition leaves the current list as it is.
    if (!ReadCondition(where))
        return;
    QString sql = QStringLiteral("SELECT 帐户名,币别,期初金额 FROM JCZHB WHERE 年份=? AND 月份=?");
    QVariantList values{m_year, m_month};
    // The condition goes in parentheses so an OR inside it cannot slip past the period filter. Its
    // values come after year and month because the placeholders are positional.
    if (!where.sql.isEmpty()) {
        sql += QStringLiteral(" AND (") + where.sql + QLatin1Char(')');
        values += where.values;
    }
    sql += QStringLiteral(" ORDER BY 帐户名,币别");
    OpenReportStatement(sql, values);
}

void TfSetZHJE::FormCreated()
{
    TfbiaoBaseClass2::FormCreated();
    // The base class sets up first; the action is then greyed out for users without the modify
    // right.
    aSetQCJE->setEnabled(MayUse(Permissions::Modify));
}

void TfSetZHJE::aSetQCJEExecute()
{
    // The right is checked again here because a double-click on a line reaches this method without
    // going through the disabled action.
    if (!CheckRight(Permissions::Modify))
        return;
    // The lists are read again on each open, which is why they were built with OnDemand.
    FillConditionLists(palEntry);
    cBH->setFocus(Qt::OtherFocusReason);
    // exec() may move focus when it shows the dialog, so a second focus call is queued. It runs
    // inside the dialog's own event loop, after the dialog is shown.
    QMetaObject::invokeMethod(cBH, [this] { cBH->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    palEntry->exec();
}

void TfSetZHJE::cBHChange()
{
    const QString account = cBH->text().trimmed();
    const QString currency = cCurrency->text().trimmed();
    edtAmount->setText(QueryFirstText(pool(),
                                      QStringLiteral("SELECT 期初金额 FROM JCZHB WHERE 帐户名=? AND 币别=? AND 年份=? AND 月份=?"),
                                      {account, currency, m_year, m_month}));
}

void TfSetZHJE::Grid1DblClick(int row)
{
    // Row 0 is the header; rows past the end and lines without an account name do nothing.
    if (row < 1 || row >= Grid1->RowCount() || Grid1->Cells(0, row).isEmpty())
        return;
    // The account and currency load the stored amount itself, not the list's rounded display.
    cBH->setText(Grid1->Cells(0, row));
    // Each setText fires cBHChange, so the amount box already holds the pair's stored amount when
    // the panel opens.
    cCurrency->setText(Grid1->Cells(1, row));
    aSetQCJEExecute();
}

void TfSetZHJE::Button1Click()
{
    const QString account = cBH->text().trimmed();
    const QString currency = cCurrency->text().trimmed();
    // Thousands separators are removed before parsing, for example 1,234.50 becomes 1234.50.
    const QString amount = StripCommas(edtAmount->text());
    if (account.isEmpty()) {
        DialogService::instance().showMessage(QStringLiteral("请选择帐户"));
        return;
    }
    if (currency.isEmpty()) {
        DialogService::instance().showMessage(QStringLiteral("请选择币别"));
        return;
    }
    if (amount.isEmpty()) {
        DialogService::instance().showMessage(QStringLiteral("请录入期初金额"));
        return;
    }
    // On failure the panel stays open with its values, so the user can correct the amount and try
    // again.
    if (!SetOpeningBalance(account, currency, amount))
        return;
    palEntry->accept();
    RefreshData();
}

bool TfSetZHJE::SetOpeningBalance(const QString &account, const QString &currency, const QString &amountText)
{
    Money amount;
    try {
        amount = Money::parse(amountText);
    } catch (const ConversionError &) {
        DialogService::instance().showMessage(QStringLiteral("期初金额必须是数字"));
        return false;
    } catch (const MoneyOverflow &) {
        DialogService::instance().showMessage(QStringLiteral("期初金额超出范围"));
        return false;
    }
    const QVariantList period{account, currency, m_year, m_month};
    try {
        Transaction transaction(pool());
        PooledQuery q(pool());
        q->open(QStringLiteral("SELECT 期初金额 FROM JCZHB WHERE 帐户名=? AND 币别=? AND 年份=? AND 月份=?"), period);
        const bool existed = !q->eof();
        // A pair with no opening row counts as a previous amount of 0. If its running-balance row
        // already exists, the new opening amount is added to it in full.
        const Money previous = existed ? Money::fromVariant(q->value(0)) : Money();
        if (existed)
            q->execute(QStringLiteral("UPDATE JCZHB SET 期初金额=? WHERE 帐户名=? AND 币别=? AND 年份=? AND 月份=?"),
                       QVariantList{amount.toString()} + period);
        else
            q->execute(QStringLiteral("INSERT INTO JCZHB(帐户名,币别,期初金额,年份,月份) VALUES(?,?,?,?,?)"),
                       {account, currency, amount.toString(), m_year, m_month});
        q->open(QStringLiteral("SELECT 帐户名 FROM ZHJEB WHERE 帐户名=? AND 币别=?"), {account, currency});
        // Without a running-balance row the opening amount is the whole balance, so the new row
        // gets the amount itself.
        if (q->eof()) {
            q->execute(QStringLiteral("INSERT INTO ZHJEB(帐户名,币别,金额) VALUES(?,?,?)"),
                       {account, currency, amount.toString()});
        } else {
            // The running balance already holds the old opening amount and the bills since.
            const Money difference = amount - previous;
            // Example: old opening 100 and running balance 150 (bills added 50); a new opening of
            // 120 gives a difference of 20 and a balance of 170, that is 120 plus the same 50.
            // With no difference the row is left alone. COALESCE counts a null balance as 0.
            if (!difference.isZero())
                q->execute(QStringLiteral("UPDATE ZHJEB SET 金额=ROUND(COALESCE(金额,0)+?,4) WHERE 帐户名=? AND 币别=?"),
                           {difference.toString(), account, currency});
        }
        // The commit is reached only after every statement succeeded; an exception skips it and
        // the method returns false.
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        DialogService::instance().showMessage(QStringLiteral("保存数据失败,提示:") + e.message());
    } catch (const MoneyOverflow &e) {
        DialogService::instance().showMessage(QStringLiteral("保存数据失败,提示:") + e.message());
    }
    return false;
}

} // namespace recpay
