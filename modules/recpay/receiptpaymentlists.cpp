/*
 * Declares the receipts and payments lists: each gives the base its function, title, source view
 * or table, key and date columns and bill form, adds one quick partner condition and sets default
 * columns with the amounts to total.
 */
#include "receiptpaymentlists.h"

using namespace Qt::StringLiterals;

namespace recpay {

QString TfbSKB::DefaultColumns()
{
    return u"收款单号,收款时间,客户,币种,现金,现金帐户,银行存款,银行存款帐户,票据,预收,折让,"
           u"立帐单据,立帐日期,本次冲销,附注,制单,审核"_s;
}

TfbSKB::TfbSKB(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, u"销售收款单汇总表"_s, u"XSSKB_VIEW"_s, u"收款单号"_s, u"收款时间"_s, u"TfdXSKD"_s});
    // The customer lookup reads both name and code; the supplier lookup below reads only the
    // supplier name.
    cKH = AddQuickCondition(u"客户"_s, u"cKH"_s, u"客户"_s, 2, u"SELECT 客户名,客户代码 FROM XSKHB ORDER BY 客户名,客户代码"_s);
    // Header amounts repeat on every line of a receipt: only the line amount is totalled.
    SetDefaultColumns(DefaultColumns(), {u"本次冲销"_s});
}

QString TfbFKB::DefaultColumns()
{
    return u"付款单号,付款时间,供应商,币种,汇率,现金,现金帐户,银行存款,银行存款帐户,票据,预付,折让,"
           u"超付金额,附注,制单,审核"_s;
}

TfbFKB::TfbFKB(QWidget *parent) : TfbillbiaoBaseClass(parent)
{
    DeclareList({kFunction, u"采购付款单汇总表"_s, u"CGFKB"_s, u"付款单号"_s, u"付款时间"_s, u"TfdCFKD"_s});
    cGYS = AddQuickCondition(u"供应商"_s, u"cGYS"_s, u"供应商"_s, 1, u"SELECT 供应商名 FROM CGGYSB ORDER BY 供应商名"_s);
    // One row per payment header, so each header amount appears once and all five are totalled.
    SetDefaultColumns(DefaultColumns(), {u"现金"_s, u"银行存款"_s, u"票据"_s, u"预付"_s, u"折让"_s});
}

} // namespace recpay
