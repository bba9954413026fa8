#pragma once

#include "fieldforms.h"

namespace basedata {

// The opening quantity of one material in one warehouse. Saving moves the stock ledger by the
// difference to what is on hand (UpdateStock), so the row is created once and later movements
// keep adding to it; the change is logged.
class TfAddQCKC final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddQCKC(QWidget *parent = nullptr);

    void LoadRecord() override;
    bool ValidateRecord() override;
    bool SaveRecord() override;
    bool AfterSave() override { return true; }
};

// Stock on hand by warehouse and material (function 15), where opening quantities are entered.
class TfQCKCBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 15;
    explicit TfQCKCBiao(QWidget *parent = nullptr);
    void ModifyRecord() override;
    void DeleteRecord() override {}
};

} // namespace basedata
