/*
 * Describes the sales receipt to the shared receipt/payment bill. Side fills one description with
 * the receipt's table, key and date fields, the customer table, the delivery and return tables it
 * settles against with their settled flags, and the captions and messages shown. The constructor
 * hands that description to the base before its own body runs, so every name must already be set
 * when Side returns.
 */
#include "xiaoshoukuandan.h"

#include "cdbinplacecombogrid.h"

namespace recpay {

RecPaySide TfdXSKD::Side()
{
    RecPaySide s;
    s.function = kFunction;
    s.billName = QStringLiteral("收款单");
    s.table = QStringLiteral("XSSKB");
    s.key = QStringLiteral("收款单号");
    s.itemTable = QStringLiteral("XSSKB_ITEM");
    s.dateField = QStringLiteral("收款时间");
    s.partnerField = QStringLiteral("客户");
    s.partnerTable = QStringLiteral("XSKHB");
    s.partnerName = QStringLiteral("客户名");
    s.partnerCode = QStringLiteral("客户代码");
    s.prepayColumn = QStringLiteral("预收款");
    s.prepayField = QStringLiteral("预收");
    s.excessModeField = QStringLiteral("超收处理");
    s.excessField = QStringLiteral("超收金额");
    s.toPrepay = QStringLiteral("转预收");
    s.toSurplus = QStringLiteral("转溢收");
    s.docTable = QStringLiteral("XSPTB");
    s.docKey = QStringLiteral("出货单号");
    s.docDate = QStringLiteral("出货时间");
    s.docPartner = QStringLiteral("客户");
    s.docSettled = QStringLiteral("已收款");
    s.docKind = QStringLiteral("出货");
    s.retTable = QStringLiteral("XSTHB");
    s.retKey = QStringLiteral("退货单号");
    s.retDate = QStringLiteral("退货时间");
    s.retPartner = QStringLiteral("客户");
    s.retRefunded = QStringLiteral("已退款");
    s.docClass = QStringLiteral("TfdXSHD");
    s.retClass = QStringLiteral("TfdXTHD");
    s.partnerListClass = QStringLiteral("TfKHBiao");
    s.partnerMissing = QStringLiteral("数据不完整,请选择客户!");
    s.noOpenDocuments = QStringLiteral("没有未收款的立帐单据");
    s.excessUnplaced = QStringLiteral("收款大于应收款,请选择余额处理方式!");
    s.partnerWord = QStringLiteral("客户");
    s.prepayWord = QStringLiteral("预收款");
    s.prepayCaption = QStringLiteral("预收款");
    s.totalCaption = QStringLiteral("收款合计(本币):");
    s.excessCaption = QStringLiteral("超收金额:");
    s.prepayUsedCaption = QStringLiteral("预收:");
    s.excessModeCaption = QStringLiteral("超收处理:");
    // Receipt-specific switches: the currency is checked, and account sign 1 matches the header's
    // statement that cash and bank accounts grow.
    s.checkCurrency = true;
    s.accountSign = 1;
    return s;
}

TfdXSKD::TfdXSKD(QWidget *parent) : TfdRecPayBill(Side(), parent)
{
    // The partner box gets the name cKH, the same name the sales statement gives its customer box.
    cKH->setObjectName(QStringLiteral("cKH"));
}

} // namespace recpay
