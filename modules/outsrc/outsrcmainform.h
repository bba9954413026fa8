#pragma once

#include "pluninform.h"

namespace outsrc {

// The main form of the outsourced-processing module: order number 18.
class TfdMainForm final : public TfdBasePluninForm {
    Q_OBJECT
public:
    static constexpr int kOrderNumber = 18;
    explicit TfdMainForm(QWidget *parent = nullptr);
};

} // namespace outsrc
