/*
 * Declares three form classes that the report tests open by name. TfbTestCustomers lists XSKHB
 * with name and region edits in the default condition box and counts its refreshes and
 * activations. TfbTestLogList lists LOG over a 时间 range and opens a line as TfdListedBill, a bare
 * widget.
 */
#pragma once

#include "billbiaobaseclass.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinfo.h"
#include "cdgrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

// A customer list over XSKHB with two quick conditions: the name (prefix match) and the region.
class TfbTestCustomers : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    explicit TfbTestCustomers(QWidget *parent = nullptr) : TfbiaoBaseClass2(parent)
    {
        Title->setText(QStringLiteral("客户一览表"));
        FILEINFO->TableName = QStringLiteral("XSKHB");
        FILEINFO->KeyFieldName = QStringLiteral("客户名");
        // The starting columns; the tests expect exactly 客户名,区域,预收款 before any column setup.
        Grid1->SetSQLDATA(QStringLiteral("客户名,区域,预收款"));
        // Assumes the base class gave grpDefault a QGridLayout; the labels and edits fill its
        // first two rows.
        auto *layout = static_cast<QGridLayout *>(grpDefault->layout());
        eName = new TCDBCustomEdit(grpDefault);
        eName->setObjectName(QStringLiteral("eName"));
        eName->FieldName = QStringLiteral("客户名");
        eName->Hint = QStringLiteral("like");
        eRegion = new TCDBCustomEdit(grpDefault);
        eRegion->setObjectName(QStringLiteral("eRegion"));
        eRegion->FieldName = QStringLiteral("区域");
        eRegion->Hint = QStringLiteral("=");
        layout->addWidget(new QLabel(QStringLiteral("客户名"), grpDefault), 0, 0);
        layout->addWidget(eName, 0, 1);
        layout->addWidget(new QLabel(QStringLiteral("区域"), grpDefault), 1, 0);
        layout->addWidget(eRegion, 1, 1);
        for (QWidget *w : {static_cast<QWidget *>(eName), static_cast<QWidget *>(eRegion)}) {
            AttachOperatorMenu(w);
            AttachConfirmKey(w);
        }
    }
    // Counts each refresh before loading, so tests can tell whether an action refreshed the grid.
    void RefreshData() override { ++refreshes; RefreshFromTable(); }
    void ActivateHook() override { ++activations; }

    TCDBCustomEdit *eName;
    TCDBCustomEdit *eRegion;
    int refreshes = 0;
    int activations = 0;
};

// The operation log as a bill list: its lines over the month, opening "bills" of TfdListedBill.
class TfbTestLogList : public TfbillbiaoBaseClass {
    Q_OBJECT
public:
    explicit TfbTestLogList(QWidget *parent = nullptr) : TfbillbiaoBaseClass(parent)
    {
        Title->setText(QStringLiteral("操作日志列表"));
        FILEINFO->TableName = QStringLiteral("LOG");
        FILEINFO->KeyFieldName = QStringLiteral("编号");
        For1->FieldName = QStringLiteral("时间");
        To1->FieldName = QStringLiteral("时间");
        // Must match the name TfdListedBill is registered under, or the list cannot open a line.
        BillClassName = QStringLiteral("TfdListedBill");
        Grid1->SetSQLDATA(QStringLiteral("编号,时间,操作员,动作"));
    }
};

// A registered bill form class, as the bill lists open them by name.
class TfdListedBill : public QWidget {
    Q_OBJECT
public:
    explicit TfdListedBill(QWidget *parent = nullptr) : QWidget(parent) { resize(300, 200); }
};
