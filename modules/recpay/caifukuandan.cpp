/*
 * Defines the purchase payment bill entirely through a RecPaySide passed to the shared
 * TfdRecPayBill. Side fills in the payment side's tables, fields, captions, messages and switches:
 * the supplier from CGGYSB, the receivings in CGKDB marked by 已付款, the returns in CGTHB marked by
 * 已退款, and the prepayment and overpayment fields. The constructor only gives the shared partner
 * box this bill's object name.
 */
#include "caifukuandan.h"

#include "cdbinplacecombogrid.h"

namespace recpay {

RecPaySide TfdCFKD::Side()
{
    RecPaySide s;
    s.function = kFunction;
    s.billName = QStringLiteral("付款单");
    s.table = QStringLiteral("CGFKB");
    s.key = QStringLiteral("付款单号");
    s.itemTable = QStringLiteral("CGFKB_ITEM");
    s.dateField = QStringLiteral("付款时间");
    s.partnerField = QStringLiteral("供应商");
    s.partnerTable = QStringLiteral("CGGYSB");
    s.partnerName = QStringLiteral("供应商名");
    s.partnerCode = QStringLiteral("供应商代码");
    s.prepayColumn = QStringLiteral("预付款");
    s.prepayField = QStringLiteral("预付");
    s.excessModeField = QStringLiteral("超付处理");
    s.excessField = QStringLiteral("超付金额");
    s.toPrepay = QStringLiteral("转预付");
    s.toSurplus = QStringLiteral("转溢付");
    s.docTable = QStringLiteral("CGKDB");
    s.docKey = QStringLiteral("入库单号");
    s.docDate = QStringLiteral("入库时间");
    s.docPartner = QStringLiteral("供应商");
    s.docSettled = QStringLiteral("已付款");
    s.docKind = QStringLiteral("采入");
    s.retTable = QStringLiteral("CGTHB");
    s.retKey = QStringLiteral("退货单号");
    s.retDate = QStringLiteral("退货时间");
    s.retPartner = QStringLiteral("供应商");
    s.retRefunded = QStringLiteral("已退款");
    s.docClass = QStringLiteral("TfdCSHD");
    s.retClass = QStringLiteral("TfdCTHD");
    s.partnerListClass = QStringLiteral("TfGYSBiao");
    s.partnerMissing = QStringLiteral("数据不完整,请选择供应商!");
    s.noOpenDocuments = QStringLiteral("没有未付款的立帐单据");
    s.excessUnplaced = QStringLiteral("付款大于应付款,请选择余额处理方式!");
    s.partnerWord = QStringLiteral("供应商");
    s.prepayWord = QStringLiteral("预付款");
    s.prepayCaption = QStringLiteral("预付款");
    s.totalCaption = QStringLiteral("付付款合计(本币):");
    s.excessCaption = QStringLiteral("超付金额:");
    s.prepayUsedCaption = QStringLiteral("预付:");
    s.excessModeCaption = QStringLiteral("超付处理:");
    // These last three values are switches read by TfdRecPayBill, not texts shown to the user.
    s.checkCurrency = false;
    s.focusOnRefusal = false;
    s.accountSign = -1;
    return s;
}

TfdCFKD::TfdCFKD(QWidget *parent) : TfdRecPayBill(Side(), parent)
{
    // The shared partner member keeps its name cKH; only its object name becomes cGYS.
    cKH->setObjectName(QStringLiteral("cGYS"));
}

} // namespace recpay
