#pragma once

#include "cdbmultigridcolumn.h"

#include <QString>
#include <QStringList>

// A bill declared as data. A concrete bill hands its descriptor, its header fields and its line
// columns to the bill base (TfdCustomBaseClass::DeclareBill, AddFields, AddGridColumns); the base
// creates each control, binds it to its column, lays it out, fills its list and reports a list that
// cannot be read. What is left to the bill is its own rules (the hooks of the base).
//
//   class TfdSample : public TfdCustomBaseClass {
//   public:
//       static constexpr int kFunction = 61;  // the module's action table reads it from here
//       explicit TfdSample(QWidget *parent = nullptr) : TfdCustomBaseClass(parent)
//       {
//           DeclareBill({kFunction, u"样品单"_s, u"YPDB"_s, u"样品单号"_s, u"下单时间"_s, {u"YPDB_ITEM"_s}});
//           using F = HeaderField;
//           AddFields({
//               {F::Lookup, u"cKH"_s, u"客户"_s, u"客户:"_s, u"SELECT 客户名,客户代码 FROM XSKHB"_s, 2, F::Keep},
//               {F::Number, u"edtJE"_s, u"金额"_s, u"金额:"_s, {}, 1, F::RightAlign | F::Modifies},
//               {F::Date, u"dateJH"_s, u"交货日期"_s, u"交货日期:"_s, {}, 1, F::Modifies},
//           });
//           cKH = Field<TCDBInplaceGridComboBox>(u"cKH"_s);
//           AddGridColumns({{u"品名"_s, u"品名"_s}, {u"数量"_s, u"数量"_s, cbNumeric, 80, LineColumn::Total}});
//       }
//   };

// The bill itself: written once, in the bill.
struct BillDescriptor {
    int function = 0;        // function number: the form's tag and its permission slot
    QString title;           // caption of the title line and the bill's name
    QString table;           // header table
    QString key;             // number column, bound to the number box
    QString dateField;       // date column, bound to the date box
    QStringList lineTables;  // one table per line grid; the first is Grid1's
    QString keyCaption;      // caption of the number box; empty: key + ':'
    QString dateCaption;     // caption of the date box; empty: dateField + ':'
    int tag = 0;             // FILEINFO->Tag (1: a bill without lines may be saved)
    // The header lists are read for every new bill (so that master data added meanwhile can be
    // chosen) instead of once when the form is shown.
    bool listsOnEveryNewBill = false;
};

// One control of the header area.
struct HeaderField {
    enum Kind {
        Text,    // TCDBEdit
        Number,  // TCDBEdit holding a number (saved as a number)
        Lookup,  // TCDBInplaceGridComboBox: a list from `list`, or the fixed `items`
        Date,    // TCDBDateTimePicker with its calendar
        Check,   // QCheckBox captioned `caption`, not bound
        Toggle,  // checkable QToolButton captioned `caption`, not bound
    };
    enum Flag {
        ReadOnly = 1,
        Hidden = 2,
        Keep = 4,            // ContainData: the value stays when a new bill is cleared
        RightAlign = 8,
        KeepBlankRows = 16,  // Lookup: list rows with a blank first column stay
        Modifies = 32,       // a change of its text (not while loading) marks the bill modified
    };
    Kind kind = Text;
    QString name;     // object name; Field<T>(name) finds the control
    QString field;    // header column; empty: not stored
    QString caption;  // label before the control (Check, Toggle: their own text); empty: no label
    QString list;     // Lookup: statement of the drop-down list
    int columns = 1;  // Lookup: columns of the list
    int flags = 0;
    QStringList items;  // Lookup: fixed items
    QString hint;       // tool tip
};

// One column of a line grid.
struct LineColumn {
    enum Flag {
        ReadOnly = 1,
        Total = 2,  // summed in the total line
    };
    QString title;
    QString field;  // line column; empty: not stored
    TCDBColumnDataType type = cbString;
    int width = 0;
    int flags = 0;
    QString list;         // statement of the column's drop-down lists, read with the header lists
    int listColumns = 1;  // lists taken from the statement's columns
};
