// Managing a bill's print formats from the panel: new, edit in the designer, rename, clear.
#include "billprintpart.h"

#include "custombaseclass.h"
#include "datasetspool.h"
#include "dialogservice.h"
#include "permissions.h"
#include "reportdesignerservice.h"

#include <QListWidget>

namespace {

// Refuses, with the message, an operator who may not change formats.
bool Refused(const BillPrintPart &part)
{
    if (part.MayChangeFormats())
        return false;
    ShowInfo(QStringLiteral("没有修改打印格式的权限"));
    return true;
}

} // namespace

bool BillPrintPart::MayChangeFormats() const { return form()->HasRight(Permissions::Modify); }

void BillPrintPart::NewFormat()
{
    if (Refused(*this))
        return;
    QString name = QStringLiteral("打印格式");
    if (!DialogService::instance().inputText(QStringLiteral("提示"), QStringLiteral("请录入名称"), name) || name.isEmpty())
        return;
    if (FormatNames().contains(name)) {
        DialogService::instance().showMessage(QStringLiteral("格式已存在"));
        return;
    }
    listPrint->addItem(name);
    listPrint->setCurrentRow(listPrint->count() - 1);
    EditFormat();
}

void BillPrintPart::EditFormat()
{
    if (Refused(*this))
        return;
    if (SelectedFormat().isEmpty()) {
        if (listPrint->count() == 0) {
            ShowInfo(QStringLiteral("没有可供编辑打印格式"));
            return;
        }
        listPrint->setCurrentRow(0);
    }
    // A format that cannot be read is not opened: saving the empty design would overwrite it.
    if (!loadFormat(SelectedFormat()))
        return;
    attachRows();
    // Tag 89: the designer's save handler stores the format in PRINTS under name and owner.
    ReportDesignerService::instance().design(frReport1, form());
}

void BillPrintPart::RenameFormat()
{
    if (Refused(*this))
        return;
    QListWidgetItem *item = listPrint->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString old = item->text();
    QString name = old;
    if (!DialogService::instance().inputText(QStringLiteral("提示"), QStringLiteral("请录入新格式名称"), name) || name.isEmpty())
        return;
    if (name == old || FormatNames().contains(name)) {
        DialogService::instance().showMessage(QStringLiteral("格式已存在"));
        return;
    }
    if (form()->pool().ExecuteStatement(QStringLiteral("UPDATE PRINTS SET name=? WHERE name=? AND owner=?"),
                                        {name, old, OwnerName()}))
        item->setText(name);
}

void BillPrintPart::ClearFormat()
{
    if (Refused(*this))
        return;
    QListWidgetItem *item = listPrint->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    if (AskQuestion(QStringLiteral("确认要清除报表格式 '") + name + QStringLiteral("'吗?"), QStringLiteral("警告"), 4)
        != DialogService::Yes)
        return;
    if (form()->pool().ExecuteStatement(QStringLiteral("DELETE FROM PRINTS WHERE owner=? AND name=?"), {OwnerName(), name}))
        delete listPrint->takeItem(listPrint->row(item));
}
