#pragma once

#include <QString>
#include <QStringList>
#include <utility>

// One condition box of a report, declared as data. The report base (TfbiaoBaseClass::
// AddConditionBoxes) creates the box, names it, places it with its caption in the layout it is
// given (a grid: caption in column 0, the box in column 1; a form layout: one row; a box layout:
// caption then box) and reads its list with the other declared lists, reporting a list that cannot
// be read in one place ("读数据失败,提示:").
//
//   using B = ConditionField;
//   AddConditionBoxes({
//       {B::Lookup, u"cbxPB"_s, u"票别"_s, u"票别"_s, {}, 0, B::Typed | B::Confirms, {u"支票"_s, u"本票"_s}, u"="_s},
//       {B::MaskedDate, u"edtDQ1"_s, u"到期日期"_s, u"到期日期 从"_s, {}, 0, B::Confirms, {}, u">="_s},
//       {B::Lookup, u"cbxKH"_s, u"客户代码"_s, u"客户代码"_s, u"SELECT 客户代码 FROM XSKHB"_s, 0, B::Typed},
//   }, grpDefault->layout());
//   cbxPB = ConditionBox<TCDBInplaceGridComboBox>(u"cbxPB"_s);
struct ConditionField {
    enum Kind {
        Lookup,      // TCDBInplaceGridComboBox: a list from `list`, or the fixed `items`
        Text,        // TCDBEdit
        Number,      // TCDBEdit that takes a number only
        Plain,       // QLineEdit read by the form itself, starting with `text`
        MaskedDate,  // TCDBCustomEdit typed as yyyy-mm-dd
        Date,        // TCDBDateTimePicker with its calendar
    };
    enum Flag {
        Typed = 1,          // Lookup: text that is not in the list may be typed
        KeepBlankRows = 2,  // Lookup: list rows with a blank first column stay
        BlankFirst = 4,     // Lookup: the list read from `list` starts with an empty row
        OnDemand = 8,       // Lookup: the list is read by FillConditionLists(panel), not when the form is created
        Disabled = 16,
        Operators = 32,     // the operator menu is its context menu
        Confirms = 64,      // Enter in it does what the confirm button does
        Wide = 128,         // in a grid: the box takes the two columns after the caption
        Beside = 256,       // in a grid or box layout: right after the previous box, without a caption
        FixedWidth = 512,   // `width` is the box's fixed width instead of its least
    };
    // Written in the order of the members; what is left out keeps its default.
    ConditionField(Kind kind, QString name, QString field = {}, QString caption = {}, QString list = {}, int columns = 0,
                   int flags = 0, QStringList items = {}, QString hint = {}, int width = 0, QString text = {})
        : kind(kind), name(std::move(name)), field(std::move(field)), caption(std::move(caption)), list(std::move(list)),
          columns(columns), flags(flags), items(std::move(items)), hint(std::move(hint)), width(width),
          text(std::move(text))
    {
    }

    Kind kind = Lookup;
    QString name;     // object name; ConditionBox<T>(name) finds the box
    QString field;    // the column the condition builder compares; empty: none
    QString caption;  // label before the box
    QString list;     // Lookup: statement of the drop-down list
    int columns = 0;  // Lookup: columns of the list; 0 leaves the list's single column as it is
    int flags = 0;
    QStringList items;  // Lookup: fixed items
    QString hint;       // operator of the condition builder ("=", ">=", "like" …)
    int width = 0;      // least (or fixed) width; 0: the box's own
    QString text;       // Plain: the starting text
};
