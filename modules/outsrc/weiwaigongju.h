#pragma once

#include "baobiaobaseclass2.h"
#include "computedlist.h"

class TCDBDateTimePicker;
class TCDBInplaceGridComboBox;

namespace outsrc {

// What marks a material as a tool: its type (SPMCB.类型).
inline QString ToolType() { return QStringLiteral("工具"); }

// "外发工具记录": the tools (materials of type 工具) out at the processing firms, per firm and tool:
// issued and returned within the date range, and still out at the end of it (everything issued up
// to then less everything returned). The quick conditions "外发单号" and "厂商" narrow both the
// issues and the returns; every value is bound.
class TfbWWGJBiao final : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    static constexpr int kFunction = 187;
    explicit TfbWWGJBiao(QWidget *parent = nullptr);

    TCDBDateTimePicker *For1;  // 起始时间
    TCDBDateTimePicker *To1;
    TCDBInplaceGridComboBox *cDD;  // 外发单号
    TCDBInplaceGridComboBox *cCS;  // 厂商

    static const ComputedColumns &Columns();
    void RefreshData() override;

protected:
    bool ReportColumns(TableColumns &columns) override;
    void FormCreated() override;
};

} // namespace outsrc
