#include "accountbalancelist.h"

#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "queryhelpers.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "poolstatement.h"
#include "reportstatement.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

namespace recpay {

TfbZHJEBiao::TfbZHJEBiao(QWidget *parent) : TfbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("结算帐户余额"));
    auto *layout = new QGridLayout;
    grpQueryBody->addLayout(layout);
    cType = new TCDBInplaceGridComboBox(grpQuery);
    cType->setObjectName(QStringLiteral("cType"));
    cType->SetItems({QStringLiteral("现金"), QStringLiteral("银存")});
    cBB = new TCDBInplaceGridComboBox(grpQuery);
    cBB->setObjectName(QStringLiteral("cBB"));
    cBB->InitScript = QStringLiteral("SELECT 货币符号 FROM STBZB");
    int row = 0;
    for (const auto &[caption, box] : {std::pair{QStringLiteral("帐户类型"), cType}, std::pair{QStringLiteral("币别"), cBB}}) {
        auto *label = new QLabel(caption, grpQuery);
        label->setBuddy(box);
        box->setMinimumWidth(140);
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row, 1);
        ++row;
    }
    // The column-setup button of the report base runs the clean-up here.
    aSetColumn->setText(QStringLiteral("清空空值"));
    aSetColumn->setToolTip(QStringLiteral("清空无效库存"));
    aSetColumn->setStatusTip(QStringLiteral("清空无效库存"));
    connect(aSetColumn, &QAction::triggered, this, [this] { ClearEmptyBalances(); });
}

void TfbZHJEBiao::FormCreated()
{
    if (!HasSession())
        return;
    try {
        FillLookupGrid(pool(), cBB->InitScript, 1, *cBB, false);
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}

void TfbZHJEBiao::RefreshData()
{
    if (!HasSession())
        return;
    QStringList conditions;
    QVariantList values;
    if (const QString type = cType->text(); !type.isEmpty()) {
        conditions << QStringLiteral("帐户名 IN (SELECT 帐户名 FROM STYHB WHERE 帐户类型=?)");
        values << type;
    }
    if (const QString currency = cBB->text(); !currency.isEmpty()) {
        conditions << QStringLiteral("币别=?");
        values << currency;
    }
    QString sql = QStringLiteral("SELECT 帐户名,币别,金额 FROM ZHJEB");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY 帐户名,币别");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

int TfbZHJEBiao::ClearEmptyBalances()
{
    if (!HasSession())
        return -1;
    const QString empty = QueryFirstText(
        pool(), QStringLiteral("SELECT COUNT(*) FROM ZHJEB WHERE 帐户名='' OR 币别='' OR COALESCE(金额,0)=0"));
    if (AskQuestion(QStringLiteral("将删除金额为零或帐户、币别为空的 ") + (empty.isEmpty() ? QStringLiteral("0") : empty)
                        + QStringLiteral(" 条余额记录,确定吗?"),
                    QStringLiteral("提示"), 4)
        != DialogService::Yes)
        return -1;
    int deleted = -1;
    try {
        Transaction transaction(pool());
        deleted = RunOnPool(pool(), QStringLiteral("DELETE FROM ZHJEB WHERE 帐户名='' OR 币别='' OR COALESCE(金额,0)=0"))
                      .numRowsAffected();
        transaction.commit();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
        deleted = -1;
    }
    if (deleted >= 0)
        ShowInfo(QStringLiteral("已清除%1条空值记录").arg(deleted));
    RefreshData();
    return deleted;
}

} // namespace recpay
