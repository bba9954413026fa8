/*
 * Implements two settings forms of the system-management page. A fixed table of SettingSpec
 * entries drives TfSysConfig: one widget per key is built from it, and Load fills those widgets
 * from CONFIG through ReadConfig. Save checks every entry with CheckSetting before writing any,
 * rewrites each key in one transaction, then reloads the company configuration into the session
 * params and writes a log line. TfDJBHRule edits the DJBHRULE rows in a grid whose last column
 * previews the next number each rule would give. Its Save checks names and digit counts and then
 * replaces the whole table.
 */
#include "companysettings.h"

#include "companyconfig.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "entrytable.h"
#include "functiontag.h"
#include "numberformat.h"
#include "numbering.h"
#include "passwordpolicy.h"
#include "pluginhost.h"
#include "queryhelpers.h"
#include "sessionparams.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace basedata {

// Built once on the first call. Its order is the order of the form's rows, of loading and of the
// checks, so the first failing entry in this order is the one reported.
const QList<SettingSpec> &CompanySettingSpecs()
{
    static const QList<SettingSpec> specs = {
        {"CompanyName", "公司名称", SettingSpec::Text},
        {"encpyname", "英文名称", SettingSpec::Text},
        {"address", "地址", SettingSpec::Text},
        {"Phone", "电话", SettingSpec::Text},
        {"fax", "传真", SettingSpec::Text},
        {"kjday", "结帐日(0为月末)", SettingSpec::Whole, 0, 31},
        {"kjstartdate", "启用日期", SettingSpec::Date},
        {"JEDEC", "金额小数位数", SettingSpec::Whole, 0, 4},
        {"DJPRINT", "单据打印方式(0-2)", SettingSpec::Whole, 0, 2},
        {"CKKZ", "出库不能超过库存", SettingSpec::Flag},
        {"CG_ALLOW_CP", "外发可选成品", SettingSpec::Flag},
        {"WWLLCL", "外发领料不超过订单用料", SettingSpec::Flag},
        {"WWTLCT", "外发退料不超过已领数", SettingSpec::Flag},
        {"YQCGTX", "启动时提醒逾期订单", SettingSpec::Flag},
        {"CGJHTX", "启动时提醒到期交货", SettingSpec::Flag},
        {"SAFEKCTX", "启动时提醒安全库存", SettingSpec::Flag},
        {kMinimumPasswordLengthKey, "密码最短长度(空为6)", SettingSpec::Whole, kLowestMinimumPasswordLength,
         kHighestMinimumPasswordLength},
        {"BBTIMEOUT", "报表查询最长秒数(默认60)", SettingSpec::Whole, 1, 3600},
    };
    return specs;
}

// Returns an empty string when the text is acceptable, else the message to show. An empty whole
// number or date passes. A whole number must lie within low and high inclusive, so 32 for the 0 to
// 31 结帐日 fails, as does any non-integer text. Text and flag entries are not checked.
QString CheckSetting(const SettingSpec &spec, const QString &text)
{
    const QString caption = QString::fromUtf8(spec.caption);
    switch (spec.kind) {
    case SettingSpec::Whole: {
        if (text.isEmpty())
            return {};
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < spec.low || n > spec.high)
            return caption + QStringLiteral("必须是 %1 到 %2 的整数").arg(spec.low).arg(spec.high);
        return {};
    }
    case SettingSpec::Date:
        if (!text.isEmpty() && !QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid())
            return caption + QStringLiteral("必须是日期,例如 2026-01-01");
        return {};
    default:
        return {};
    }
}

TfSysConfig::TfSysConfig(QWidget *parent) : QWidget(parent), ToolBar1(new QToolBar(this))
{
    setObjectName(QStringLiteral("fSysConfig"));
    setWindowTitle(QStringLiteral("公司设置"));
    SetObjectTag(this, kFunction);
    aSave = new QAction(QStringLiteral("保存"), this);
    aSave->setObjectName(QStringLiteral("aSave"));
    // F2 fires only while focus is inside this form, because of the WidgetWithChildrenShortcut
    // context.
    aSave->setShortcut(Qt::Key_F2);
    aSave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aSave);
    ToolBar1->addAction(aSave);
    connect(aSave, &QAction::triggered, this, [this] { Save(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch(1);
    for (const SettingSpec &spec : CompanySettingSpecs()) {
        QWidget *w;
        // Flags become checkboxes with the caption on the box and an empty row label; every other
        // kind becomes a line edit. m_fields maps each key to its widget, and textOf and Load cast
        // anything that is not a checkbox to QLineEdit.
        if (spec.kind == SettingSpec::Flag) {
            auto *box = new QCheckBox(QString::fromUtf8(spec.caption), this);
            form->addRow(QString(), box);
            w = box;
        } else {
            auto *edit = new QLineEdit(this);
            form->addRow(QString::fromUtf8(spec.caption), edit);
            w = edit;
        }
        w->setObjectName(QString::fromLatin1(spec.key));
        m_fields.insert(QString::fromLatin1(spec.key), w);
    }
    // The stored values are read as soon as the widgets exist.
    Load();
    resize(520, 560);
}

QString TfSysConfig::textOf(const SettingSpec &spec) const
{
    QWidget *w = m_fields.value(QString::fromLatin1(spec.key));
    // A flag reads as "1" or "0"; other fields return their trimmed text.
    if (auto *box = qobject_cast<QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return static_cast<QLineEdit *>(w)->text().trimmed();
}

void TfSysConfig::Load()
{
    // Without a pool the widgets keep their empty defaults.
    if (!PluginHost::context().pool)
        return;
    for (const SettingSpec &spec : CompanySettingSpecs()) {
        const QString value = ReadConfig(PluginHost::pool(), QString::fromLatin1(spec.key));
        QWidget *w = m_fields.value(QString::fromLatin1(spec.key));
        // A flag is checked only when the stored value is exactly "1"; any other value leaves it
        // clear.
        if (auto *box = qobject_cast<QCheckBox *>(w))
            box->setChecked(value == QLatin1String("1"));
        else
            static_cast<QLineEdit *>(w)->setText(value);
    }
}

bool TfSysConfig::Save()
{
    // Every entry is checked before anything is written. The first failure focuses its widget and
    // nothing is saved.
    for (const SettingSpec &spec : CompanySettingSpecs()) {
        const QString problem = CheckSetting(spec, textOf(spec));
        if (!problem.isEmpty()) {
            ShowInfo(problem);
            m_fields.value(QString::fromLatin1(spec.key))->setFocus();
            return false;
        }
    }
    TVXDataSetSpool &pool = PluginHost::pool();
    try {
        Transaction transaction(pool);
        // Each key is deleted and inserted again, so every key ends with one row, even when its
        // text is empty. A DbError anywhere means commit is never reached, and the message is
        // shown.
        for (const SettingSpec &spec : CompanySettingSpecs()) {
            PooledQuery q(pool);
            q->execute(QStringLiteral("DELETE FROM CONFIG WHERE IDTYPE=?"), {QString::fromLatin1(spec.key)});
            q->execute(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES(?,?)"),
                       {QString::fromLatin1(spec.key), textOf(spec)});
        }
        transaction.commit();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
        return false;
    }
    // The saved values are loaded back into the session params before the log line and the success
    // message.
    LoadCompanyConfig(pool, PluginHost::params());
    WriteLog(pool, PluginHost::params().value(QStringLiteral("username")), QStringLiteral("信息"),
             QStringLiteral("公司设置"), QStringLiteral("修改公司设置"));
    ShowInfo(QStringLiteral("保存成功"));
    return true;
}

// ---- numbering rules

namespace {

// The header table and number column of the bill kinds whose numbers the preview looks up.
BillNumberTarget TargetOf(const QString &bill)
{
    // Maps a bill kind name to its header table and number column. An unknown name gives a target
    // with an empty table and column.
    static const QMap<QString, QPair<QString, QString>> tables = {
        {QStringLiteral("收款单"), {QStringLiteral("XSSKB"), QStringLiteral("收款单号")}},
        {QStringLiteral("付款单"), {QStringLiteral("CGFKB"), QStringLiteral("付款单号")}},
        {QStringLiteral("应收票据"), {QStringLiteral("YSPJB"), QStringLiteral("票据号码")}},
        {QStringLiteral("外发订单"), {QStringLiteral("WWDDB"), QStringLiteral("订单号")}},
        {QStringLiteral("外发领料单"), {QStringLiteral("WWLLB"), QStringLiteral("领料单号")}},
        {QStringLiteral("外发退料单"), {QStringLiteral("WWTLB"), QStringLiteral("退料单号")}},
        {QStringLiteral("外发入库单"), {QStringLiteral("WWRKB"), QStringLiteral("入库单号")}},
        {QStringLiteral("外发检验单"), {QStringLiteral("WWJNB"), QStringLiteral("检验单号")}},
        {QStringLiteral("出货单"), {QStringLiteral("XSPTB"), QStringLiteral("出货单号")}},
        {QStringLiteral("销售退货单"), {QStringLiteral("XSTHB"), QStringLiteral("退货单号")}},
        {QStringLiteral("采购入库单"), {QStringLiteral("CGKDB"), QStringLiteral("入库单号")}},
        {QStringLiteral("采购退货单"), {QStringLiteral("CGTHB"), QStringLiteral("退货单号")}},
    };
    const auto it = tables.constFind(bill);
    return it == tables.cend() ? BillNumberTarget{bill, {}, {}} : BillNumberTarget{bill, it->first, it->second};
}

QString Cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Captions of the stored rule columns in Column order. They serve as the grid headers and, indexed
// by column, in Save's messages.
const char *const kColumns[] = {"单据名称", "单号前辍", "年份位数", "月份位数", "日期位数", "号码位数", "保存时生成"};

} // namespace

TfDJBHRule::TfDJBHRule(QWidget *parent)
    : QWidget(parent), ToolBar1(new QToolBar(this)), Grid1(new EntryTable(0, ColumnCount, this))
{
    setObjectName(QStringLiteral("fDJBHRule"));
    setWindowTitle(QStringLiteral("单据编号规则"));
    SetObjectTag(this, kFunction);
    // Each action is added to the form and the toolbar, with a shortcut active only while focus is
    // inside this form.
    auto action = [this](const char *name, const char *caption, QKeySequence key) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        ToolBar1->addAction(a);
        return a;
    };
    aAdd = action("aAdd", "增加", QKeySequence(Qt::Key_F10));
    aDelete = action("aDelete", "删除", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aSave = action("aSave", "保存", QKeySequence(Qt::Key_F2));
    connect(aSave, &QAction::triggered, this, [this] { Save(); });
    // The new row is empty and gets no preview until one of its cells is edited.
    connect(aAdd, &QAction::triggered, this, [this] {
        const int row = Grid1->rowCount();
        Grid1->insertRow(row);
        Grid1->setCurrentCell(row, ColBill);
    });
    // Removing a row changes only the grid; the table follows at the next Save.
    connect(aDelete, &QAction::triggered, this, [this] {
        if (Grid1->currentRow() >= 0)
            Grid1->removeRow(Grid1->currentRow());
    });
    QStringList headers;
    for (const char *c : kColumns)
        headers << QString::fromUtf8(c);
    headers << QStringLiteral("下一个号码");
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setHorizontalHeaderLabels(headers);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Edits to the rule columns recompute that row's preview. Programmatic fills and the preview
    // column itself are ignored, which keeps refreshPreview from triggering itself.
    connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() != ColNext)
            refreshPreview(item->row());
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(Grid1, 1);
    Load();
    resize(820, 460);
}

void TfDJBHRule::Load()
{
    if (!PluginHost::context().pool)
        return;
    // m_filling suppresses a preview for each cell while rows are filled; each row is previewed
    // once afterwards.
    m_filling = true;
    Grid1->setRowCount(0);
    try {
        PooledQuery q(PluginHost::pool(), QStringLiteral("SELECT 单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数,保存时生成 "
                                                         "FROM DJBHRULE ORDER BY 单据名称"));
        for (q->first(); !q->eof(); q->next()) {
            const int row = Grid1->rowCount();
            Grid1->insertRow(row);
            for (int c = 0; c < ColNext; ++c)
                Grid1->setItem(row, c, new QTableWidgetItem(q->text(c)));
        }
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
    m_filling = false;
    for (int row = 0; row < Grid1->rowCount(); ++row)
        refreshPreview(row);
}

QString TfDJBHRule::Preview(int row) const
{
    // The rule as it stands on screen, tried inside a transaction that is always rolled back.
    const QString bill = Cell(Grid1, row, ColBill);
    // An empty bill name or a missing pool gives an empty preview.
    if (bill.isEmpty() || !PluginHost::context().pool)
        return {};
    TVXDataSetSpool &pool = PluginHost::pool();
    try {
        Transaction trial(pool);
        PooledQuery q(pool);
        // The stored rule of this bill kind is replaced by the values on screen, so NewBillNumber
        // reads the rule as edited.
        q->execute(QStringLiteral("DELETE FROM DJBHRULE WHERE 单据名称=?"), {bill});
        QVariantList values;
        for (int c = 0; c < ColNext; ++c)
            values << Cell(Grid1, row, c);
        q->execute(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数,保存时生成) "
                                  "VALUES(?,?,?,?,?,?,?)"),
                   values);
        const BillNumberTarget target = TargetOf(bill);
        if (target.TableName.isEmpty()) {
            // A bill kind of another program: no stored numbers to continue from (the rule names
            // never look like numbers, so the search finds none).
            return NewBillNumber(pool, BillNumberTarget{bill, QStringLiteral("DJBHRULE"), QStringLiteral("单据名称")});
        }
        return NewBillNumber(pool, target);
    } catch (const DbError &) {
        // Any database or conversion failure shows ? in the preview cell instead of a message.
        return QStringLiteral("?");
    } catch (const ConversionError &) {
        return QStringLiteral("?");
    }
}

void TfDJBHRule::refreshPreview(int row)
{
    // setItem fires itemChanged, so m_filling is raised around it. The preview cell is read-only.
    m_filling = true;
    auto *item = new QTableWidgetItem(Preview(row));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    Grid1->setItem(row, ColNext, item);
    m_filling = false;
}

bool TfDJBHRule::Save()
{
    // Rows without a name are skipped. Names must be unique after trimming, and the check stops at
    // a name's second occurrence.
    QStringList seen;
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const QString bill = Cell(Grid1, row, ColBill);
        if (bill.isEmpty())
            continue;
        const QString where = QStringLiteral("第%1行 ").arg(row + 1);
        if (seen.contains(bill)) {
            ShowInfo(where + QStringLiteral("单据名称 ") + bill + QStringLiteral(" 重复"));
            return false;
        }
        seen << bill;
        // The digit-count columns from ColYear to ColSerial treat an empty cell as 0. Year, month
        // and day counts must be 0 to 4 and the number count 0 to 8, so 9 for 号码位数 is refused
        // while an empty 年份位数 passes.
        for (int c = ColYear; c <= ColSerial; ++c) {
            bool ok = false;
            const int n = Cell(Grid1, row, c).isEmpty() ? 0 : Cell(Grid1, row, c).toInt(&ok);
            if ((!ok && !Cell(Grid1, row, c).isEmpty()) || n < 0 || n > (c == ColSerial ? 8 : 4)) {
                ShowInfo(where + QString::fromUtf8(kColumns[c]) + QStringLiteral("必须是 0 到 %1 的整数").arg(c == ColSerial ? 8 : 4));
                return false;
            }
        }
    }
    TVXDataSetSpool &pool = PluginHost::pool();
    try {
        Transaction transaction(pool);
        PooledQuery q(pool);
        // The table is emptied and rewritten from the grid, so a rule removed from the grid is
        // gone after commit. A DbError means commit is never reached.
        q->execute(QStringLiteral("DELETE FROM DJBHRULE"));
        for (int row = 0; row < Grid1->rowCount(); ++row) {
            if (Cell(Grid1, row, ColBill).isEmpty())
                continue;
            QVariantList values;
            for (int c = 0; c < ColNext; ++c)
                values << Cell(Grid1, row, c);
            q->execute(QStringLiteral("INSERT INTO DJBHRULE(单据名称,单号前辍,年份位数,月份位数,日期位数,号码位数,保存时生成) "
                                      "VALUES(?,?,?,?,?,?,?)"),
                       values);
        }
        transaction.commit();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("保存数据失败,代码:") + e.message());
        return false;
    }
    // The log line and message follow only a committed save.
    WriteLog(pool, PluginHost::params().value(QStringLiteral("username")), QStringLiteral("信息"),
             QStringLiteral("单据规则"), QStringLiteral("修改单据编号规则"));
    ShowInfo(QStringLiteral("保存成功"));
    return true;
}

} // namespace basedata
