#pragma once

#include "pluninform.h"

namespace basedata {

// The main form of the basic-data module: order number 10, so that its group and menus come
// before those of the outsourcing (18) and receivables/payables (25) modules.
class TfdMainForm final : public TfdBasePluninForm {
    Q_OBJECT
public:
    static constexpr int kOrderNumber = 10;
    explicit TfdMainForm(QWidget *parent = nullptr);
};

} // namespace basedata
