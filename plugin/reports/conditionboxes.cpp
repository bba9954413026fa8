// The condition boxes of the report base: created, named, placed and filled from their
// declarations (conditionfield.h).

#include "baobiaobaseclass.h"

#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdbinplacecombogrid.h"
#include "datasetspool.h"
#include "dberror.h"
#include "dialogservice.h"
#include "gridhelpers.h"
#include "lookupfillservice.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

// A lookup list that starts with an empty row: choosing it means no condition.
class BlankFirstList final : public LookupListTarget {
public:
    // Each row index is shifted down by one before reaching the wrapped target, so row 0 stays
    // free for the blank entry.
    explicit BlankFirstList(LookupListTarget &target) : m_target(target) {}
    void setListSize(int rows, int columns) override
    {
        // For example, a 3×2 result becomes a 4×2 list whose row 0 is blanked in every column
        // before the data rows arrive.
        m_target.setListSize(rows + 1, columns);
        for (int c = 0; c < columns; ++c)
            m_target.setListCell(c, 0, QString());
    }
    void setListCell(int column, int row, const QString &text) override { m_target.setListCell(column, row + 1, text); }

private:
    // The wrapped target must outlive this object. FillConditionLists keeps the wrapper local to
    // one fill of a combo box.
    LookupListTarget &m_target;
};

} // namespace

void TfbiaoBaseClass::AddConditionBoxes(std::initializer_list<ConditionField> fields, QLayout *where)
{
    // Boxes are created in list order, and that order matters: a Beside box is placed after the
    // box declared just before it.
    for (const ConditionField &field : fields)
        AddConditionBox(field, where);
}

QWidget *TfbiaoBaseClass::AddConditionBox(const ConditionField &field, QLayout *where)
{
    using B = ConditionField;
    // The layout must already belong to a widget, because that widget becomes the parent of the
    // box and of its caption label.
    QWidget *parent = where->parentWidget();
    QWidget *box = nullptr;
    switch (field.kind) {
    case B::Lookup: {
        auto *combo = new TCDBInplaceGridComboBox(parent);
        combo->FieldName = field.field;
        if (field.flags & B::Typed)
            combo->CanInput = true;
        // With 0 columns the combo box keeps its own column count.
        if (field.columns > 0)
            combo->SetColCount(field.columns);
        if (!field.items.isEmpty())
            combo->SetItems(field.items);
        box = combo;
        break;
    }
    case B::Text:
    case B::Number: {
        auto *edit = new TCDBEdit(parent);
        edit->FieldName = field.field;
        edit->Numeric = field.kind == B::Number;
        box = edit;
        break;
    }
    case B::Plain:
        box = new QLineEdit(field.text, parent);
        break;
    case B::MaskedDate: {
        auto *edit = new TCDBCustomEdit(parent);
        edit->FieldName = field.field;
        edit->setInputMask(QStringLiteral("0000-00-00;_"));
        box = edit;
        break;
    }
    case B::Date: {
        auto *picker = new TCDBDateTimePicker(parent);
        picker->FieldName = field.field;
        box = picker;
        break;
    }
    }
    // The object name equals field.name, the name findConditionBox and ConditionBox search for.
    box->setObjectName(field.name);
    if (!field.hint.isEmpty())
        box->setProperty("Hint", field.hint);
    if (field.width > 0) {
        if (field.flags & B::FixedWidth)
            box->setFixedWidth(field.width);
        else
            box->setMinimumWidth(field.width);
    }
    if (field.flags & B::Disabled)
        box->setEnabled(false);
    PlaceConditionBox(field.caption, box, where, field.flags);
    if (field.flags & B::Operators)
        AttachOperatorMenu(box);
    if (field.flags & B::Confirms)
        AttachConfirmKey(box);
    // A Beside box records no caption. For the others this is the label PlaceConditionBox just
    // made, or null when it made none.
    m_conditionBoxes.push_back({field, box, (field.flags & B::Beside) ? nullptr : m_lastCaption});
    return box;
}

void TfbiaoBaseClass::PlaceConditionBox(const QString &caption, QWidget *box, QLayout *where, int flags)
{
    const bool beside = flags & ConditionField::Beside;
    // Reset first, so the early return for a Beside box in a grid leaves no caption behind for the
    // next box.
    m_lastCaption = nullptr;
    QLabel *label = nullptr;
    QWidget *parent = where->parentWidget();
    if (auto *grid = qobject_cast<QGridLayout *>(where)) {
        const int span = (flags & ConditionField::Wide) ? 2 : 1;
        // Beside joins the previous row only if the previous box went into this same grid;
        // otherwise the box gets its own captioned row. For example, For1 at row r takes columns 0
        // and 1 (nextColumn 2), and To1 then lands at (r, 2) with nextColumn 3.
        if (beside && m_lastPlace.layout == where) {
            grid->addWidget(box, m_lastPlace.row, m_lastPlace.nextColumn, 1, span);
            m_lastPlace.nextColumn += span;
            return;
        }
        const int row = grid->rowCount();
        label = new QLabel(caption, parent);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, span);
        // A Wide box spans two columns, so nextColumn becomes 3.
        m_lastPlace = {where, row, 1 + span};
    } else if (auto *form = qobject_cast<QFormLayout *>(where)) {
        form->addRow(caption, box);
        // The form layout makes its own label, which is fetched back to serve as buddy and
        // caption. Beside has no effect here.
        label = qobject_cast<QLabel *>(form->labelForField(box));
    } else if (auto *row = qobject_cast<QBoxLayout *>(where)) {
        if (!beside && !caption.isEmpty()) {
            label = new QLabel(caption, parent);
            row->addWidget(label);
        }
        row->addWidget(box);
    }
    // The buddy lets the label's mnemonic move focus to the box.
    if (label)
        label->setBuddy(box);
    m_lastCaption = label;
}

QWidget *TfbiaoBaseClass::findConditionBox(const QString &name, const QWidget *panel) const
{
    // The first declared box with that name wins. With a panel, only boxes that are the panel or
    // lie inside it count.
    for (const DeclaredBox &declared : m_conditionBoxes)
        if (declared.field.name == name && (!panel || panel == declared.box || panel->isAncestorOf(declared.box)))
            return declared.box;
    return nullptr;
}

QLabel *TfbiaoBaseClass::ConditionCaption(const QWidget *box) const
{
    for (const DeclaredBox &declared : m_conditionBoxes)
        if (declared.box == box)
            return declared.caption;
    return nullptr;
}

void TfbiaoBaseClass::SetConditionList(const QWidget *box, const QString &sql)
{
    // The new statement is used at the next FillConditionLists. A box that was never declared
    // changes nothing.
    for (DeclaredBox &declared : m_conditionBoxes)
        if (declared.box == box)
            declared.field.list = sql;
}

void TfbiaoBaseClass::FillConditionLists(const QWidget *panel)
{
    if (!HasSession())
        return;
    using B = ConditionField;
    // The first DbError stops the remaining lists and is shown once. Lists already filled keep
    // their rows.
    try {
        for (const DeclaredBox &declared : m_conditionBoxes) {
            const ConditionField &field = declared.field;
            if (field.kind != B::Lookup || field.list.isEmpty())
                continue;
            // With a panel, only the lookups inside it are read, OnDemand or not. Without a panel,
            // every lookup except the OnDemand ones is read.
            if (panel ? !panel->isAncestorOf(declared.box) : bool(field.flags & B::OnDemand))
                continue;
            // The cast holds because only Lookup declarations reach this point, and
            // AddConditionBox always creates a TCDBInplaceGridComboBox for them.
            auto &combo = *static_cast<TCDBInplaceGridComboBox *>(declared.box);
            const bool keepBlankRows = field.flags & B::KeepBlankRows;
            if (field.flags & B::BlankFirst) {
                BlankFirstList list(combo);
                FillLookupGrid(pool(), field.list, field.columns, list, keepBlankRows);
            } else {
                FillLookupGrid(pool(), field.list, field.columns, combo, keepBlankRows);
            }
        }
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败,提示:") + e.message());
    }
}
