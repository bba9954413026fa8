/*
 * Form behind the receivables and payables summaries. It lays out year, first-month and last-month
 * boxes, a partner name combo, a hidden region combo and a progress bar above the grid. On refresh
 * it reads the range, calls ComputePartnerSummary with the name and region filters, and replaces
 * the grid's rows with the headers and computed lines in one go. The PartnerSummaryKind given to
 * the constructor is held by reference and decides tables, columns and title. FormCreated fills
 * the name list and sets the year and last month from the session's system date.
 */
#include "partnersummaryform.h"

#include "autocomplete.h"
#include "cdgrid.h"
#include "cdgridmodel.h"
#include "dberror.h"
#include "dialogservice.h"
#include "listfill.h"
#include "monthrange.h"
#include "numberformat.h"
#include "sessionparams.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace recpay {

namespace {

// The integer in a box, when it holds one within [low, high]; otherwise shows why and fails.
bool ReadInteger(const QLineEdit *box, const QString &caption, int low, int high, int &value)
{
    // Anything ReadPeriodNumber does not accept as Ok (empty, not a number, out of range) gets the
    // same message, e.g. "起始月必须是1到12之间的整数".
    if (ReadPeriodNumber(box->text(), low, high, value) == PeriodNumber::Ok)
        return true;
    DialogService::instance().showMessage(QStringLiteral("%1必须是%2到%3之间的整数").arg(caption).arg(low).arg(high));
    return false;
}

} // namespace

// m_kind is a reference, so the kind passed in must outlive the form; receivables() and payables()
// return function-local statics, which do.
TfbPartnerSummary::TfbPartnerSummary(const PartnerSummaryKind &kind, const QString &nameBoxName,
                                     const QString &nameCaption, QWidget *parent)
    : TfbiaoBaseClass(parent), m_kind(kind)
{
    Title->setText(kind.title);
    // No condition dialog and no column choice: the columns follow the range of months.
    for (QAction *a : {aAdvance, aSetColumn, aExportSys})
        a->setVisible(false);

    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("palTop"));
    auto *row = new QHBoxLayout(top);
    using B = ConditionField;
    // The month boxes start at 1 and 12, so a new form covers the whole year until FormCreated
    // changes the last month.
    AddConditionBoxes({{B::Plain, u"eYear"_s, {}, u"年份"_s, {}, 0, B::FixedWidth, {}, {}, 60},
                       {B::Plain, u"For1"_s, {}, u"起始月"_s, {}, 0, B::FixedWidth, {}, {}, 40, u"1"_s},
                       {B::Plain, u"To1"_s, {}, u"终止月(含)"_s, {}, 0, B::FixedWidth, {}, {}, 40, u"12"_s}},
                      row);
    eYear = ConditionBox<QLineEdit>(u"eYear"_s);
    For1 = ConditionBox<QLineEdit>(u"For1"_s);
    To1 = ConditionBox<QLineEdit>(u"To1"_s);
    row->addWidget(new QLabel(nameCaption, top));
    cName = new QComboBox(top);
    cName->setObjectName(nameBoxName);
    cName->setEditable(true);
    // NoInsert keeps typed text out of the list; the name box only filters, it never adds
    // partners.
    cName->setInsertPolicy(QComboBox::NoInsert);
    cName->setMinimumWidth(160);
    row->addWidget(cName);
    // Typing completes from the list (no free text); Enter refreshes (the filter below).
    InstallAutoCompleteCombo(cName, false);
    cQY = new QComboBox(top);
    cQY->setObjectName(QStringLiteral("cQY"));
    cQY->setEditable(true);
    // The region box is hidden but still read by RefreshData, and still takes Enter like the other
    // boxes.
    cQY->hide();
    row->addWidget(cQY);
    row->addStretch(1);
    Bar1 = new QProgressBar(top);
    Bar1->setObjectName(QStringLiteral("Bar1"));
    Bar1->setMaximumWidth(200);
    Bar1->hide();
    row->addWidget(Bar1);
    // The top frame goes at index 1 of the form's vertical layout, just under its first item; if
    // the layout is not a QVBoxLayout, the frame is not placed.
    if (auto *main = qobject_cast<QVBoxLayout *>(layout()))
        main->insertWidget(1, top);

    Grid1->SumText = QStringLiteral("合计");
    // Placeholder shape only; the first refresh sets the real column count.
    Grid1->SetColCount(6);
    Grid1->SetRowCount(2);

    // Enter in a condition box refreshes.
    for (QWidget *w : {static_cast<QWidget *>(eYear), static_cast<QWidget *>(For1), static_cast<QWidget *>(To1),
                       static_cast<QWidget *>(cName), static_cast<QWidget *>(cQY)})
        w->installEventFilter(this);
}

TfbPartnerSummary::~TfbPartnerSummary() = default;

void TfbPartnerSummary::FormCreated()
{
    Grid1->SetDefaultRowHeight(20);
    Grid1->SetMultiTitle(true);
    if (!HasSession())
        return;
    // Names come from the partner table; the selection and text are then cleared so the box starts
    // empty, meaning every partner.
    FillComboFromTable(pool(), cName, m_kind.partnerTable, m_kind.nameColumn, 1);
    cName->setCurrentIndex(-1);
    cName->setEditText(QString());
    const QString date = params().value(QStringLiteral("systemdate"));
    // The date is read by position: year from characters 0 to 3, month from 5 and 6. For example,
    // "2006-03-15" gives year 2006 and To1 = 3. A date that does not parse to a year and a month 1
    // to 12 leaves the boxes unchanged.
    const int year = date.mid(0, 4).toInt();
    const int month = date.mid(5, 2).toInt();
    if (year > 0 && month >= 1 && month <= 12) {
        eYear->setText(QString::number(year));
        To1->setText(QString::number(month));
    }
}

bool TfbPartnerSummary::eventFilter(QObject *watched, QEvent *event)
{
    // Keys on the grid and its viewport pass through untouched; only the condition boxes refresh
    // on Enter.
    if (event->type() == QEvent::KeyPress && watched != Grid1 && watched != Grid1->viewport()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RefreshData();
            // Returning true consumes Enter, so the box gets no default handling of it.
            return true;
        }
    }
    return TfbiaoBaseClass::eventFilter(watched, event);
}

bool TfbPartnerSummary::readRange(SummaryRange &range)
{
    // The && chain stops at the first bad box, so at most one message appears; the year must lie
    // in 1990 to 2090.
    return ReadInteger(eYear, QStringLiteral("年份"), 1990, 2090, range.year)
        && ReadInteger(For1, QStringLiteral("起始月"), 1, 12, range.first)
        && ReadInteger(To1, QStringLiteral("终止月"), 1, 12, range.last);
}

void TfbPartnerSummary::RefreshData()
{
    SummaryRange range;
    if (!readRange(range))
        return;
    Bar1->setValue(0);
    Bar1->show();
    QList<QStringList> lines;
    try {
        lines = ComputePartnerSummary(pool(), m_kind, range, cName->currentText().trimmed(), cQY->currentText().trimmed(),
                                      [this](int done, int total) {
                                          // The maximum is set only when it differs, which happens
                                          // on the first call of a refresh.
                                          if (Bar1->maximum() != total)
                                              Bar1->setMaximum(total);
                                          // Repainted when the bar moves by a percent at least.
                                          const int step = std::max(1, total / 100);
                                          // For example, 250 partners give step 2, so the bar
                                          // moves at 2, 4, … 250. With fewer than 200 partners,
                                          // step is 1 and every partner repaints.
                                          if (done % step == 0 || done == total) {
                                              Bar1->setValue(done);
                                              // repaint() paints at once; the summary runs on this
                                              // thread, so a scheduled update would not show
                                              // before it returns.
                                              Bar1->repaint();
                                          }
                                      });
    } catch (const DbError &e) {
        // A failed read leaves the previous grid in place and only hides the bar.
        Bar1->hide();
        DialogService::instance().showMessage(QStringLiteral("读数据失败,提示:") + e.message());
        return;
    } catch (const ConversionError &e) {
        Bar1->hide();
        DialogService::instance().showMessage(QStringLiteral("读数据失败,提示:") + e.message());
        return;
    }
    // The lines are moved, not copied; fillGrid takes them by value and moves each text into its
    // row.
    fillGrid(range, std::move(lines));
    Bar1->hide();
}

void TfbPartnerSummary::fillGrid(const SummaryRange &range, QList<QStringList> lines)
{
    // The old lines go in one reset (not cell by cell), before the columns change.
    Grid1->scrollToTop();
    Grid1->Model()->ReplaceRows({});
    const QStringList headers = SummaryHeaders(m_kind, range);
    // The column count follows the range: months 3 to 5 give 2*3+4 = 10 columns.
    Grid1->SetColCount(int(headers.size()));
    // The months and the two totals hold amounts: they sort as numbers and print right-aligned.
    for (int c = 2; c < headers.size(); ++c)
        Grid1->Columns(c).SetDataType(cdNumeric);
    // All lines at once: one reset of the view instead of a signal per cell.
    std::vector<TCDGridRow> rows(size_t(lines.size()) + 1);
    // Row 0 holds the headers; partner lines follow from row 1, with the total line "合计" last, as
    // ComputePartnerSummary returns it.
    rows[0].cells.assign(headers.cbegin(), headers.cend());
    for (qsizetype r = 0; r < lines.size(); ++r) {
        QStringList &line = lines[r];
        rows[size_t(r) + 1].cells.assign(std::make_move_iterator(line.begin()), std::make_move_iterator(line.end()));
    }
    Grid1->Model()->ReplaceRows(std::move(rows));
    // Region and partner name: the amounts fit the default width.
    Grid1->FitDefaultWidthColumns(2);
}

} // namespace recpay
