#pragma once

#include "fieldforms.h"

// The master data of the company, each a list (function number of the host's catalogue) and its
// editor: customers, suppliers, materials, warehouses, departments and partner part numbers.
namespace basedata {

class TfAddKH final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddKH(QWidget *parent = nullptr);
};

class TfKHBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 1;
    explicit TfKHBiao(QWidget *parent = nullptr);
};

class TfAddGYS final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddGYS(QWidget *parent = nullptr);
};

class TfGYSBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 2;
    explicit TfGYSBiao(QWidget *parent = nullptr);
};

// A material is a finished good, a semi-finished part, a raw material or a phantom part (which a
// BOM explosion replaces by a real material).
class TfAddSP final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddSP(QWidget *parent = nullptr);
    bool ValidateRecord() override;
};

class TfSPBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 4;
    explicit TfSPBiao(QWidget *parent = nullptr);
};

class TfAddCK final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddCK(QWidget *parent = nullptr);
};

class TfCKBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 6;
    explicit TfCKBiao(QWidget *parent = nullptr);
};

class TfAddBM final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddBM(QWidget *parent = nullptr);
};

class TfBMBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 8;
    explicit TfBMBiao(QWidget *parent = nullptr);
};

// A partner's own number and name for one of our materials (SPKHBHB, keyed by partner and
// material). The list and the editor carry the pair as one key "partner | material".
class TfAddKHBH final : public TfFieldEditor {
    Q_OBJECT
public:
    explicit TfAddKHBH(QWidget *parent = nullptr);

    void LoadRecord() override;
    bool ValidateRecord() override;
    bool SaveRecord() override;
    bool AfterSave() override { return true; }
};

class TfKHBHBiao final : public TfFieldList {
    Q_OBJECT
public:
    static constexpr int kFunction = 14;
    explicit TfKHBHBiao(QWidget *parent = nullptr);
    void ModifyRecord() override;
    void DeleteRecord() override;
};

} // namespace basedata
