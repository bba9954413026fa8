/*
 * Shows the account balances in ZHJEB and deletes the balance rows that say nothing. The
 * constructor adds an account type box and a currency box and turns the base's column-setup action
 * into the clean-up. RefreshData builds the query only from the boxes that have text. FormCreated
 * enables the clean-up only for users with the delete right. ClearEmptyBalances counts the rows,
 * asks, deletes them in one transaction, reports the count and refreshes.
 */
#include "accountbalancelist.h"

#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "permissions.h"
#include "queryhelpers.h"
#include "functiontag.h"
#include "gridhelpers.h"
#include "poolstatement.h"
#include "reportstatement.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace recpay {

TfbZHJEBiao::TfbZHJEBiao(QWidget *parent) : TfbiaoBaseClass(parent)
{
    SetObjectTag(this, kFunction);
    Title->setText(QStringLiteral("结算帐户余额"));
    auto *layout = new QGridLayout;
    grpQueryBody->addLayout(layout);
    using B = ConditionField;
    // The type list is fixed to 现金 and 银存; the currency list is read from the symbols in STBZB.
    AddConditionBoxes({{B::Lookup, u"cType"_s, {}, u"帐户类型"_s, {}, 0, 0, {u"现金"_s, u"银存"_s}, {}, 140},
                       {B::Lookup, u"cBB"_s, {}, u"币别"_s, u"SELECT 货币符号 FROM STBZB"_s, 0, 0, {}, {}, 140}},
                      layout);
    cType = ConditionBox<TCDBInplaceGridComboBox>(u"cType"_s);
    cBB = ConditionBox<TCDBInplaceGridComboBox>(u"cBB"_s);
    // The column-setup button of the report base runs the clean-up here.
    aSetColumn->setText(QStringLiteral("清空空值"));
    aSetColumn->setToolTip(QStringLiteral("清空无效库存"));
    aSetColumn->setStatusTip(QStringLiteral("清空无效库存"));
    connect(aSetColumn, &QAction::triggered, this, [this] { ClearEmptyBalances(); });
}

void TfbZHJEBiao::RefreshData()
{
    if (!HasSession())
        return;
    QStringList conditions;
    QVariantList values;
    // Each condition adds its text and its value together, so the ? marks and values stay in step;
    // with both boxes set the values are [type, currency].
    if (const QString type = cType->text(); !type.isEmpty()) {
        conditions << QStringLiteral("帐户名 IN (SELECT 帐户名 FROM STYHB WHERE 帐户类型=?)");
        values << type;
    }
    if (const QString currency = cBB->text(); !currency.isEmpty()) {
        conditions << QStringLiteral("币别=?");
        values << currency;
    }
    QString sql = QStringLiteral("SELECT 帐户名,币别,金额 FROM ZHJEB");
    // With no condition, every balance row is listed.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY 帐户名,币别");
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

void TfbZHJEBiao::FormCreated()
{
    TfbiaoBaseClass::FormCreated();
    // Only the button is disabled here; ClearEmptyBalances checks the right again, since it can
    // also be called directly.
    aSetColumn->setEnabled(MayUse(Permissions::Delete));
}

int TfbZHJEBiao::ClearEmptyBalances()
{
    // With no session or no delete right, the result is -1 and nothing is asked.
    if (!HasSession() || !CheckRight(Permissions::Delete))
        return -1;
    // The count uses the same condition as the DELETE, so the question shows the number about to
    // go; an empty result is shown as 0.
    const QString empty = QueryFirstText(
        pool(), QStringLiteral("SELECT COUNT(*) FROM ZHJEB WHERE 帐户名='' OR 币别='' OR COALESCE(金额,0)=0"));
    // Any answer other than Yes returns -1 with nothing deleted.
    if (AskQuestion(QStringLiteral("将删除金额为零或帐户、币别为空的 ") + (empty.isEmpty() ? QStringLiteral("0") : empty)
                        + QStringLiteral(" 条余额记录,确定吗?"),
                    QStringLiteral("提示"), 4)
        != DialogService::Yes)
        return -1;
    int deleted = -1;
    try {
        // The commit is reached only if the delete does not throw; a DbError shows its message and
        // sets the result to -1.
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
    // The list is refreshed after a failure and after a delete of zero rows as well.
    RefreshData();
    return deleted;
}

} // namespace recpay
