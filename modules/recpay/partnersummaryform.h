#pragma once

#include "baobiaobaseclass.h"
#include "partnersummary.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace recpay {

// The outstanding amounts of every customer (or supplier) per month of a range: a line per
// partner and currency with two columns per month (in the partner's currency and in local
// currency), the line's totals, and a last line "合计" over the local-currency columns. The grid
// stays empty until 刷新; printing prints the grid as every report does.
class TfbPartnerSummary : public TfbiaoBaseClass {
    Q_OBJECT
public:
    ~TfbPartnerSummary() override;

    QLineEdit *eYear;   // 年份: the year of the last month
    QLineEdit *For1;    // 起始月
    QLineEdit *To1;     // 终止月(含)
    QComboBox *cName;   // the partner's name (cKH / cGYS); empty = all
    QComboBox *cQY;     // 区域, hidden: used only when the name box is empty
    QProgressBar *Bar1; // one step per partner while refreshing

    const PartnerSummaryKind &kind() const { return m_kind; }

    // 刷新: rebuilds the grid. An unreadable year or month is refused with a message and leaves
    // the grid as it was; a failing statement shows the database's text.
    void RefreshData() override;
    // Opening shows the empty grid; nothing runs until 刷新.
    void runDefaultQuery() override {}

protected:
    TfbPartnerSummary(const PartnerSummaryKind &kind, const QString &nameBoxName, const QString &nameCaption,
                      QWidget *parent);
    void FormCreated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool readRange(SummaryRange &range);
    void fillGrid(const SummaryRange &range, QList<QStringList> lines);

    const PartnerSummaryKind &m_kind;
};

} // namespace recpay
