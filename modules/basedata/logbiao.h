#pragma once

#include "baobiaobaseclass.h"

class QLineEdit;
class TCDBDateTimePicker;
class TCDBInplaceGridComboBox;

namespace basedata {

// 查看日志 (function 235): the operation log LOG, newest first, read only: a date range, the
// operator, the kind and a text searched in the action and the description; printed and exported
// like every report.
class TfLogBiao final : public TfbiaoBaseClass {
    Q_OBJECT
public:
    static constexpr int kFunction = 235;
    explicit TfLogBiao(QWidget *parent = nullptr);

    TCDBDateTimePicker *dteFrom;
    TCDBDateTimePicker *dteTo;
    TCDBInplaceGridComboBox *cOperator;
    TCDBInplaceGridComboBox *cKind;
    QLineEdit *edtText;

    void RefreshData() override;

protected:
    void FormCreated() override;
};

} // namespace basedata
