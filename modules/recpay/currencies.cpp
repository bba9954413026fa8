/*
 * Maintains the currencies in STBZB and keeps exactly one marked as base currency.
 * CurrencyReferences lists where a currency symbol is used, for both forms. TfAddBZ binds the
 * fields; LoadRecord remembers whether the record was base, ValidateRecord refuses unmarking it,
 * and AfterSave clears the mark from every other currency. TfBZBiao refuses deleting the base
 * currency and rejects imports that leave more than one base, or none in a non-empty table.
 */
#include "currencies.h"

#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"
#include "queryhelpers.h"
#include "recordset.h"

namespace recpay {

// References follow 货币符号, not the form's key 币种名称, across eleven places that hold a symbol under
// 币别 or 币种.
KeyReferences CurrencyReferences()
{
    const QString symbol = QStringLiteral("货币符号");
    QList<KeyReference> places;
    const struct {
        const char *table, *field, *caption;
    } held[] = {{"ZHJEB", "币别", "帐户余额"},   {"JCZHB", "币别", "帐户期初金额"}, {"XSSKB", "币种", "收款单"},
                {"CGFKB", "币种", "付款单"},     {"YSPJB", "币别", "应收票据"},     {"XSPTB", "币别", "出货单"},
                {"XSTHB", "币别", "销售退货单"}, {"CGKDB", "币别", "采购入库单"},   {"CGTHB", "币别", "采购退货单"},
                {"XSKHB", "币种", "客户资料"},   {"CGGYSB", "币种", "供应商资料"}};
    for (const auto &h : held)
        places.append({symbol, QString::fromUtf8(h.table), QString::fromUtf8(h.field), QString::fromUtf8(h.caption)});
    return KeyReferences(QStringLiteral("STBZB"), places);
}

TfAddBZ::TfAddBZ(QWidget *parent) : TbasedataForm(parent)
{
    setObjectName(QStringLiteral("fAddBZ"));
    setWindowTitle(QStringLiteral("基本资料--增加币种"));
    FILEINFO->TableName = QStringLiteral("STBZB");
    FILEINFO->KeyFieldName = QStringLiteral("币种名称");
    keyReferences = CurrencyReferences();
    edtName = AddBoundField<TCDBEdit>(QStringLiteral("币种名称"));
    edtSymbol = AddBoundField<TCDBEdit>(QStringLiteral("货币符号"));
    edtRate = AddBoundField<TCDBEdit>(QStringLiteral("汇率"));
    edtRate->Numeric = true;
    edtRemark = AddBoundField<TCDBEdit>(QStringLiteral("备注"));
    chkBase = new TCDBCheckBox(body());
    chkBase->setObjectName(QStringLiteral("本币"));
    chkBase->setText(QStringLiteral("本币"));
    chkBase->FieldName = QStringLiteral("本币");
    AddFormRow(QString(), chkBase);
    // Checking sets the rate to 1 and locks it; unchecking only unlocks it, leaving the rate at 1.
    connect(chkBase, &QCheckBox::toggled, this, [this](bool base) {
        if (base)
            edtRate->setText(QStringLiteral("1"));
        edtRate->setEnabled(!base);
    });
    // The mark is stored as the number the bill forms look for.
    connect(chkBase, &TCDBCheckBox::OnDataSave, this,
            [this](QObject *, Recordset &record) { record.setValue(QStringLiteral("本币"), chkBase->isChecked() ? 1 : 0); });
    resize(360, 260);
}

void TfAddBZ::LoadRecord()
{
    TbasedataForm::LoadRecord();
    // A new record has an empty key, so it counts as not base and may be saved unmarked.
    m_wasBase = !keyValue.isEmpty()
                && RecordExists(pool(), QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 币种名称=? AND 本币=1"), {keyValue});
}

bool TfAddBZ::ValidateRecord()
{
    if (!TbasedataForm::ValidateRecord())
        return false;
    try {
        // Only parsing is checked; the parsed value is discarded.
        ParseNumber(edtRate->text());
    } catch (const ConversionError &) {
        ShowInfo(QStringLiteral("汇率必须是数字"));
        return false;
    }
    // Only unmarking the stored base currency is refused; marking a second one is allowed, and
    // AfterSave then clears the old mark.
    if (m_wasBase && !chkBase->isChecked()) {
        ShowInfo(QStringLiteral("系统必须有一个本币,不能取消此币种的本币标记;请把另一个币种设为本币"));
        return false;
    }
    return true;
}

bool TfAddBZ::AfterSave()
{
    if (!chkBase->isChecked())
        return true;
    // Runs only when the mark is set, removing it from every currency other than the one shown, so
    // exactly one stays marked.
    return pool().ExecuteStatement(QStringLiteral("UPDATE STBZB SET 本币=0 WHERE 币种名称<>?"), {ShownKey()});
}

TfBZBiao::TfBZBiao(QWidget *parent) : TbasebiaoForm(parent)
{
    setObjectName(QStringLiteral("fBZBiao"));
    setTitle(QStringLiteral("币种资料表"));
    FILEINFO->TableName = QStringLiteral("STBZB");
    FILEINFO->KeyFieldName = QStringLiteral("币种名称");
    Grid1->SetSQLDATA(QStringLiteral("币种名称,货币符号,汇率,本币,备注"));
    setEditorClass<TfAddBZ>();
    setFunctionNumber(kFunction);
    keyReferences = CurrencyReferences();
}

bool TfBZBiao::DeleteAllowed(const QString &key)
{
    // A currency that is not the base may be deleted.
    if (!RecordExists(pool(), QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 币种名称=? AND 本币=1"), {key}))
        return true;
    ShowInfo(QStringLiteral("币种 ") + key + QStringLiteral(" 是本币,不能删除;请先把另一个币种设为本币"));
    return false;
}

// Runs after the base accepts the import and checks the marks now in STBZB, as its messages
// describe.
bool TfBZBiao::ImportAcceptable(QStringList &messages, QString &error)
{
    if (!TbasebiaoForm::ImportAcceptable(messages, error))
        return false;
    QStringList marked;
    {
        PooledQuery q(pool(), QStringLiteral("SELECT 币种名称 FROM STBZB WHERE 本币=1 ORDER BY 币种名称"));
        for (q->first(); !q->eof(); q->next())
            marked << q->text(0);
    }
    if (marked.size() > 1) {
        error = QStringLiteral("导入后有 ") + QString::number(marked.size()) + QStringLiteral(" 个币种标为本币(")
                + marked.join(QStringLiteral("、"))
                + QStringLiteral("),系统只能有一个本币;请在币种资料中设定本币.导入被拒绝,数据没有改变");
        return false;
    }
    // An empty table with no base is accepted; only a non-empty table without one is refused.
    if (marked.isEmpty() && RecordExists(pool(), QStringLiteral("SELECT 币种名称 FROM STBZB"))) {
        error = QStringLiteral("导入后没有标为本币的币种,系统必须有一个本币.导入被拒绝,数据没有改变");
        return false;
    }
    return true;
}

} // namespace recpay
