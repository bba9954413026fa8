#pragma once

#include "fieldforms.h"

#include <QDialog>

class QTableWidget;
class QTreeWidget;

namespace basedata {

// A bill of materials: its header (number, product, version, purpose, whether it is the product's
// default BOM) and its component lines (用量 per 基数 of the product). At save the lines are
// checked (known materials, positive numbers, not the product itself), written with the header in
// one transaction, the default mark taken from the product's other BOMs when this one takes it, and
// a BOM that would make its product part of itself (directly or through a sub-assembly) is refused
// naming the loop.
class TfAddBOM final : public TfFieldEditor {
    Q_OBJECT
public:
    enum Column { ColCode, ColName, ColType, ColUsage, ColBase, ColLoss, ColNote, ColumnCount };

    explicit TfAddBOM(QWidget *parent = nullptr);

    QTableWidget *Grid1;

    void LoadRecord() override;
    bool ValidateRecord() override;
    bool AfterSave() override;
    void ClearForNew() override;

private:
    void codeEdited(int row);
    void keepEntryRow();
    bool m_filling = false;
};

// The list of BOMs (function 13); "结构" shows the structure of the current one.
class TfBOMBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 13;
    explicit TfBOMBiao(QWidget *parent = nullptr);
    QAction *aTree;
    void DeleteRecord() override;
};

// The structure of a BOM as the explosion sees it, several levels deep, with the quantity of each
// component for one product.
class TfBOMTree final : public QDialog {
    Q_OBJECT
public:
    explicit TfBOMTree(const QString &bomNumber, QWidget *parent = nullptr);
    QTreeWidget *Tree;
};

} // namespace basedata
