/*
 * Sets up the material return bill, which is the shared material bill run with the Return kind and
 * its own tables, fields and messages; the order list keeps only orders with material issued,
 * newest first, and without an order any item that is not a finished product may be entered.
 */
#include "weiwailinliaodan.h"

namespace outsrc {

TfdWWTLD::TfdWWTLD(QWidget *parent)
    : TfdWWMaterialBill(
          {MoveKind::Return, kFunction, QStringLiteral("外发退料单"), QStringLiteral("WWTLB"), QStringLiteral("退料单号"),
           QStringLiteral("WWTLB_ITEM"), QStringLiteral("退料时间"), QStringLiteral("进料仓"), QStringLiteral("收料人"),
           QStringLiteral("退料人"),
           QStringLiteral("SELECT 订单号 FROM WWDDB_YLB WHERE 已发数>0 GROUP BY 订单号 ORDER BY 订单号 DESC"),
           QStringLiteral("SELECT 物料编号,品名规格,单位 FROM WWDDB_YLB WHERE 订单号=?  AND 已发数>0 ORDER BY 物料编号,品名规格,单位"),
           QStringLiteral("SELECT 物料编号,品名规格,计量单位 FROM SPMCB WHERE 类型<>'成品' ORDER BY 物料编号,品名规格,计量单位"),
           QStringLiteral("数据不完整,请收料人")},
          parent)
{
}

} // namespace outsrc
