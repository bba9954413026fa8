// Auditing and reverse auditing of a stored bill.
#include "custombaseclass.h"

#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdblabel.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"

#include <QAction>

namespace {

// Runs the audit update in one transaction after checking that nobody changed the bill since it
// was loaded; false (with the message shown) when refused or failing.
template <class Check>
bool RunAuditUpdate(TVXDataSetSpool &pool, Check unchanged, const QString &sql, const QVariantList &values)
{
    try {
        Transaction transaction(pool);
        if (!unchanged())
            return false;
        if (!pool.ExecuteStatement(sql, values))
            return false;
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("执行失败,代码:") + e.message());
        return false;
    }
}

} // namespace

void TfdCustomBaseClass::aAutidingExecute()
{
    if (m_modified) {
        if (SaveBill(0) != 1)
            return;
        // The stored bill is read again, so that the audit checks against what was just written.
        LoadBill(BillNumber());
    }
    if (m_modified || m_isNew)
        return;
    Audit();
}

void TfdCustomBaseClass::aUnAutidingExecute() { Unaudit(); }

bool TfdCustomBaseClass::Audit()
{
    const QString f = DanJiHao->FieldName;
    const bool ok = RunAuditUpdate(
        pool(), [this] { return StoredBillUnchanged(); },
        QStringLiteral("UPDATE %1 SET 审核人=?, 审核='1'  WHERE %2=?").arg(FILEINFO->TableName, f),
        {UserName(), StoredNumber()});
    if (!ok)
        return false;
    m_storedAudit = true;
    chkCheck->setChecked(true);
    CheckName->SetCaption(UserName());
    aUnAutiding->setEnabled(true);
    emit audited(true);
    return true;
}

bool TfdCustomBaseClass::Unaudit()
{
    const QString f = DanJiHao->FieldName;
    const bool ok = RunAuditUpdate(
        pool(), [this] { return StoredBillUnchanged(); },
        QStringLiteral("UPDATE %1 SET 审核人='',审核='' WHERE %2=?").arg(FILEINFO->TableName, f), {StoredNumber()});
    if (!ok)
        return false;
    m_storedAudit = false;
    chkCheck->setChecked(false);
    CheckName->SetCaption(QString());
    aUnAutiding->setEnabled(false);
    emit audited(false);
    return true;
}
