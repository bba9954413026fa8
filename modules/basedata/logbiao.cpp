/*
 * Shows the operation log LOG as a read-only report filtered by a date range, operator, kind and
 * search text. The constructor builds the condition strip and keeps pointers to its boxes,
 * FormCreated runs the first RefreshData, and RefreshData turns each filled condition into a
 * parameterized WHERE clause and fills Grid1 newest first.
 */
#include "logbiao.h"

#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "cdgrid.h"
#include "functiontag.h"
#include "reportstatement.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace basedata {

TfLogBiao::TfLogBiao(QWidget *parent) : TfbiaoBaseClass(parent)
{
    setObjectName(u"fLogBiao"_s);
    SetObjectTag(this, kFunction);
    setWindowTitle(u"查看日志"_s);
    Title->setText(u"操作日志"_s);
    // The conditions stay in view above the grid; Enter in any of them refreshes.
    auto *strip = new QFrame(this);
    strip->setObjectName(u"grpDefault"_s);
    auto *row = new QHBoxLayout(strip);
    using B = ConditionField;
    // The operator and kind lists read the distinct non-empty values already in LOG, accept typed
    // text and start with a blank entry; a blank box adds no condition in RefreshData.
    AddConditionBoxes({{B::Date, u"dteFrom"_s, {}, u"日期 从"_s, {}, 0, B::Confirms},
                       {B::Date, u"dteTo"_s, {}, u"到"_s, {}, 0, B::Confirms},
                       {B::Lookup, u"cOperator"_s, {}, u"操作员"_s,
                        u"SELECT DISTINCT 操作员 FROM LOG WHERE 操作员<>'' ORDER BY 操作员"_s, 0,
                        B::Typed | B::BlankFirst | B::Confirms, {}, {}, 110},
                       {B::Lookup, u"cKind"_s, {}, u"类型"_s, u"SELECT DISTINCT 类型 FROM LOG WHERE 类型<>'' ORDER BY 类型"_s, 0,
                        B::Typed | B::BlankFirst | B::Confirms, {}, {}, 90},
                       {B::Plain, u"edtText"_s, {}, u"包含文字"_s, {}, 0, B::Confirms, {}, {}, 160}},
                      row);
    row->addStretch(1);
    // The cast takes the form's layout to be a QVBoxLayout; the strip goes in at position 2 of it.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, strip);
    dteFrom = ConditionBox<TCDBDateTimePicker>(u"dteFrom"_s);
    dteTo = ConditionBox<TCDBDateTimePicker>(u"dteTo"_s);
    cOperator = ConditionBox<TCDBInplaceGridComboBox>(u"cOperator"_s);
    cKind = ConditionBox<TCDBInplaceGridComboBox>(u"cKind"_s);
    edtText = ConditionBox<QLineEdit>(u"edtText"_s);
    // The default range runs from a month ago to today, both days included.
    dteFrom->SetDate(QDate::currentDate().addMonths(-1));
    dteTo->SetDate(QDate::currentDate());
    // The log is read only: no condition dialog of its own and no column setup.
    aAdvance->setVisible(false);
    aSetColumn->setVisible(false);
}

void TfLogBiao::FormCreated() { RefreshData(); }

void TfLogBiao::RefreshData()
{
    if (!HasSession())
        return;
    // 时间 is text "yyyy-mm-dd hh:mm:ss": a day's rows sort between the day and the next one.
    QStringList conditions{u"时间>=?"_s, u"时间<?"_s};
    // With dteTo on day D the upper bound is the text of day D+1, so every time on D, whatever its
    // hour, sorts below it.
    QVariantList values{dteFrom->Date().toString(u"yyyy-MM-dd"_s), dteTo->Date().addDays(1).toString(u"yyyy-MM-dd"_s)};
    if (const QString who = cOperator->text().trimmed(); !who.isEmpty()) {
        conditions << u"操作员=?"_s;
        values << who;
    }
    if (const QString kind = cKind->text().trimmed(); !kind.isEmpty()) {
        conditions << u"类型=?"_s;
        values << kind;
    }
    if (const QString text = edtText->text().trimmed(); !text.isEmpty()) {
        // The text is found as typed: the wildcard characters of LIKE are escaped.
        QString pattern = text;
        // "!" is doubled first so the escapes added for % and _ are not doubled again: "5%_x"
        // becomes "5!%!_x", then "%5!%!_x%".
        pattern.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
        pattern = u"%"_s + pattern + u"%"_s;
        conditions << u"(动作 LIKE ? ESCAPE '!' OR 描述 LIKE ? ESCAPE '!')"_s;
        values << pattern << pattern;
    }
    const QString sql = u"SELECT 编号,时间,操作员,类型,动作,描述 FROM LOG WHERE "_s + conditions.join(u" AND "_s)
                        + u" ORDER BY 时间 DESC,编号 DESC"_s;
    // The values follow the same order in which the clauses were appended, the text pattern twice
    // for its two LIKEs.
    OpenReportIntoGrid(pool(), sql, *Grid1, false, &params(), values);
}

} // namespace basedata
