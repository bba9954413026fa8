/*
 * An in-cell line edit for a grid in three styles: plain, with an ellipsis button, or with a
 * drop-down list that completes typed text. UpdateContents loads the mask, validator and text for
 * EditCol and EditRow. In the plain style every later change is written back to the cell; in the
 * drop-down style the list highlight and the text follow each other. m_updating suspends the
 * write-back, and m_typing stops text and highlight from rewriting each other. Keys, focus loss,
 * the wheel and double clicks go to the grid as needed.
 */
#include "inplacegrideditor.h"

#include "cdbmultigrid.h"
#include "inplacecompletion.h"
#include "inplacegrid.h"
#include "inplacegridbuttons.h"
#include "inplacegridpopup.h"
#include "multistrings.h"
#include "numbervalidator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

QString ToInputMask(const QString &editMask)
{
    if (editMask.isEmpty())
        return {};
    const QStringList parts = editMask.split(u';');
    QString mask = parts.value(0);
    mask.remove(u'!');
    QString out;
    for (const QChar c : mask) {
        // The digit letters are swapped because QLineEdit reads '9' as a required digit and '0' as
        // an optional one, and '!' is removed. Example: '!0000/99/99;1;_' becomes '9999/00/00;_'.
        if (c == u'0')
            out += u'9';
        else if (c == u'9')
            out += u'0';
        else
            out += c;
    }
    const QString blank = parts.value(2);
    return blank.isEmpty() ? out : out + u';' + blank.at(0);
}

TInplaceComboGrid::TInplaceComboGrid(TCDBCustomGrid *grid)
    : QLineEdit(grid->viewport()), m_grid(grid), m_popup(new TInplaceGridPopup(this)),
      m_numberRule(new NumberTextValidator(this))
{
    setFrame(false);
    hide();
    m_button = new QToolButton(this);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->hide();
    // The drop-down style toggles the list, and the button style hands the click to the grid.
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_style == cdbDropDown) {
            if (m_dropped)
                DropUp();
            else
                DropDown();
        } else if (m_style == cdbButton) {
            m_grid->InplaceButtonClicked();
        }
    });
    connect(m_popup, &TInplaceGridPopup::closeRequested, this, [this] { DropUp(); });
    connect(ListGrid(), &TInplaceGrid::rowChanged, this, [this](int row) { listRowChanged(row); });
    // A widened list column re-fits the popup only while it is open; otherwise the next DropDown
    // fits it.
    connect(ListGrid(), &TInplaceGrid::refitRequested, this, [this] {
        if (m_dropped)
            InitPopupWindow(true);
    });
    connect(m_popup->Buttons(), &TInplaceButtonRow::buttonClicked, this, [this](QObject *button, int index) {
        DropUp();
        m_grid->GridButtonClicked(button, index);
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { textChangedByAnyone(text); });
}

TInplaceComboGrid::~TInplaceComboGrid()
{
    delete m_popup;
}

TInplaceGrid *TInplaceComboGrid::ListGrid() const
{
    return m_popup->List();
}

int TInplaceComboGrid::ItemIndex() const
{
    return ListGrid()->Row();
}

QString TInplaceComboGrid::ListCell(int c, int r) const
{
    return ListGrid()->Cells(c, r);
}

int TInplaceComboGrid::ItemHeight() const
{
    return ListGrid()->DefaultRowHeight();
}

void TInplaceComboGrid::SetItemHeight(int h)
{
    ListGrid()->SetDefaultRowHeight(h);
}

QString TInplaceComboGrid::ButtonText() const
{
    return m_popup->Buttons()->ButtonText();
}

void TInplaceComboGrid::SetButtonText(const QString &text)
{
    m_popup->Buttons()->SetButtonText(text);
}

QStringList TInplaceComboGrid::GetItems() const
{
    return ListGrid()->Column(0);
}

void TInplaceComboGrid::SetItems(const QStringList &items)
{
    // The row count is set first because SetColumn writes only rows that already exist.
    ListGrid()->SetRowCount(int(items.size()));
    ListGrid()->SetColumn(0, items);
}

void TInplaceComboGrid::SetList(const TMultiStrings *list)
{
    TInplaceGrid *grid = ListGrid();
    // The highlight is cleared before the contents change, so it cannot point into the previous
    // list.
    grid->SetRow(-1);
    if (!list) {
        grid->SetColCount(1);
        grid->SetRowCount(0);
        SetButtonText(QString());
        return;
    }
    grid->SetColCount(std::max(1, list->GetCount()));
    grid->SetRowCount(list->RowCount());
    for (int c = 0; c < list->GetCount(); ++c)
        grid->SetColumn(c, list->GetItems(c));
    SetButtonText(list->ButtonText);
}

void TInplaceComboGrid::SetStyle(TCDBEditStyle style)
{
    if (m_dropped)
        DropUp();
    m_style = style;
    m_button->setVisible(style != cdbSimple);
    m_button->setArrowType(style == cdbDropDown ? Qt::DownArrow : Qt::NoArrow);
    m_button->setText(style == cdbButton ? QStringLiteral("...") : QString());
    layoutButton();
}

void TInplaceComboGrid::layoutButton()
{
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (m_style == cdbSimple) {
        setTextMargins(0, 0, 0, 0);
        return;
    }
    // The button takes a scroll bar's width at the right edge, and the right text margin keeps the
    // text from running under it.
    m_button->setGeometry(width() - w - 2, 2, w, std::max(4, height() - 4));
    setTextMargins(0, 0, w + 2, 0);
}

void TInplaceComboGrid::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TInplaceComboGrid::UpdateContents()
{
    // Keeps setText from writing the loaded text back to the cell.
    m_updating = true;
    const QString mask = ToInputMask(m_grid->GetEditMask(EditCol, EditRow));
    setInputMask(mask);
    setMaxLength(32767);
    // A number cell refuses what cannot become a number, as it is typed.
    const bool number = mask.isEmpty() && m_grid->HasColumn(EditCol) && IsNumericKind(m_grid->Columns(EditCol).DataType());
    setValidator(number ? m_numberRule : nullptr);
    setText(m_grid->GetEditText(EditCol, EditRow));
    if (m_style == cdbDropDown)
        InitItemList();
    m_updating = false;
}

void TInplaceComboGrid::SetTextQuietly(const QString &text)
{
    m_updating = true;
    setText(text);
    m_updating = false;
}

void TInplaceComboGrid::SetNewText(const QString &text)
{
    // Unlike SetTextQuietly, this goes through textChangedByAnyone before OnSetNewText is called.
    setText(text);
    if (OnSetNewText)
        OnSetNewText(this, text);
}

void TInplaceComboGrid::InitItemList()
{
    // The appended CR LF makes FindStr match a whole code, or else a whole second-column entry,
    // never a prefix.
    int row = ListGrid()->FindStr(text() + QStringLiteral("\r\n"), 0);
    if (row < 0)
        row = ListGrid()->FindStr(text() + QStringLiteral("\r\n"), 1);
    if (row >= 0) {
        const bool typing = m_typing;
        m_typing = true;  // highlighting the entry must not rewrite the text
        ListGrid()->SetRow(row);
        m_typing = typing;
    }
}

void TInplaceComboGrid::InitPopupWindow(bool forced)
{
    TInplaceGrid *list = ListGrid();
    // Example: 20 entries with DropDownCount 8 fit 8 rows, 3 entries fit 3, and an empty list fits
    // 0.
    const int rows = std::min(list->RowCount(), std::max(DropDownCount, 1));
    // An unforced call skips the re-fit when the visible row count is unchanged.
    if (rows == m_popup->FittedRows && !forced)
        return;
    m_popup->FittedRows = rows;
    list->PageRows = std::max(1, rows);
    PopupFitInput in;
    for (int c = 0; c < list->ColCount(); ++c)
        in.columnsWidth += list->ColWidths(c) + 1;
    in.itemHeight = list->DefaultRowHeight();
    in.rows = rows;
    in.startWidth = PopupListWidth != 0 ? PopupListWidth : width();
    in.buttons = m_popup->Buttons()->ButtonCount();
    in.anchor = QRect(mapToGlobal(QPoint(0, 0)), size());
    if (const QScreen *s = screen())
        in.screen = s->availableGeometry();
    m_popup->Apply(ComputePopupGeometry(in));
}

void TInplaceComboGrid::DropDown()
{
    if (m_style == cdbSimple || m_dropped)
        return;
    bool allow = true;
    // OnDropDown can veto by setting allow to false, in which case the list stays closed.
    if (OnDropDown)
        OnDropDown(this, allow);
    if (!allow)
        return;
    m_dropped = true;
    m_button->setDown(true);
    InitItemList();
    InitPopupWindow(true);
    m_popup->Open();
    // Focus stays in the edit so keys keep arriving through keyPressEvent.
    setFocus();
}

void TInplaceComboGrid::DropUp()
{
    if (!m_dropped || m_style == cdbSimple)
        return;
    m_popup->Close();
    m_dropped = false;
    m_button->setDown(false);
    // The highlighted entry's code becomes the text; with no highlight the typed text stays.
    const int row = ItemIndex();
    if (row >= 0)
        setText(ListCell(0, row));
    if (OnDropUp)
        OnDropUp(this);
}

void TInplaceComboGrid::textChangedByAnyone(const QString &text)
{
    if (m_updating)
        return;
    if (m_style == cdbSimple) {
        QString value = text;
        // With a mask, text made only of '/', '-', ':' and spaces is stored as empty.
        if (!inputMask().isEmpty() && QString(value).remove(u'/').remove(u'-').remove(u':').trimmed().isEmpty())
            value.clear();
        m_grid->SetEditText(EditCol, EditRow, value);
    } else if (!m_typing) {
        // In the drop-down style, a change made outside typing re-highlights the matching entry.
        InitItemList();
    }
}

void TInplaceComboGrid::listRowChanged(int row)
{
    // Ignored for a cleared highlight and during typing, so a completion's text is not replaced by
    // the entry's code.
    if (row < 0 || m_typing)
        return;
    const QString value = ListCell(0, row);
    m_typing = true;
    setText(value);
    m_typing = false;
    selectAll();
    m_grid->ListItemChanged(this, row, value);
}

void TInplaceComboGrid::typeText(const QString &chars)
{
    // Held for the whole step, so setText does not re-run InitItemList and SetRow does not copy
    // the entry into the text through listRowChanged.
    m_typing = true;
    const TypingResult result = CompleteTyping(*ListGrid(), TypingStateOf(*this), chars, CanInput);
    if (result.accepted) {
        setText(result.text);
        ListGrid()->SetRow(result.row);
        ApplyCaret(*this, result);
    }
    m_typing = false;
}

void TInplaceComboGrid::typeBackspace()
{
    const TypingState state = TypingStateOf(*this);
    const TypingResult result = CompleteBackspace(state);
    m_typing = true;
    if (result.textChanged)
        setText(result.text);
    ApplyCaret(*this, result);
    m_typing = false;
}

bool TInplaceComboGrid::keyGoesToGrid(QKeyEvent *event) const
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // atEnd means the caret is last and either nothing or everything is selected; atStart works
    // the same way at position 0.
    const bool atEnd = cursorPosition() == text().size() && (!hasSelectedText() || selectedText() == text());
    const bool atStart = (hasSelectedText() ? selectionStart() : cursorPosition()) == 0 &&
                         (!hasSelectedText() || selectedText() == text());
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F4:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_End:
    case Qt::Key_Right:
        // Arrows, Home and End leave the edit only when AlwaysShowEditor is set and either Ctrl is
        // held or the caret is already at that edge.
        return m_grid->AlwaysShowEditor && (ctrl || atEnd);
    case Qt::Key_Home:
    case Qt::Key_Left:
        return m_grid->AlwaysShowEditor && (ctrl || atStart);
    case Qt::Key_Insert:
        // Insert goes to the grid unless Shift is held; Delete and S go there only with Ctrl.
        return !(event->modifiers() & Qt::ShiftModifier);
    case Qt::Key_Delete:
    case Qt::Key_S:
        return ctrl;
    default:
        return false;
    }
}

void TInplaceComboGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool listKey = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // List keys never reach the line edit in list styles. Down or Page Down on a closed list opens
    // it first, and the same key then moves on from the entry that opening found. With nothing
    // highlighted, Down and Page Down pick row 0 and Up and Page Up do nothing.
    if (m_style != cdbSimple && listKey && !(event->modifiers() & Qt::ControlModifier)) {
        if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && !m_dropped)
            DropDown();
        if (ItemIndex() >= 0)
            ListGrid()->ListKeyDown(key);
        else if (key == Qt::Key_Down || key == Qt::Key_PageDown)
            ListGrid()->SetRow(0);
        return;
    }
    // The grid's shortcut reloads data for the grid's current cell instead of being typed.
    if (!m_grid->ShortCutKey.isEmpty() && QKeySequence(event->keyCombination()) == m_grid->ShortCutKey) {
        m_grid->LoadData(m_grid->Col(), m_grid->Row());
        return;
    }
    // On an open list, Return or Enter closes it and then goes on to the grid; Escape only closes
    // it.
    if (m_dropped && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        DropUp();
        if (key == Qt::Key_Escape)
            return;
    }
    if (keyGoesToGrid(event)) {
        m_grid->GridKeyDown(event);
        return;
    }
    if (key == Qt::Key_F2) {
        m_grid->GridKeyDown(event);
        deselect();
        end(false);
        return;
    }
    const QString typed = event->text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool printable = !ctrl && !typed.isEmpty() && typed.at(0).unicode() > 31 && typed.at(0).unicode() != 127;
    // The drop-down style sends Backspace and printable characters through completion. Other
    // styles refuse, with a beep, any printable character that the grid's AcceptsChar rejects.
    if (m_style == cdbDropDown) {
        if (key == Qt::Key_Backspace) {
            typeBackspace();
            return;
        }
        if (printable) {
            typeText(typed);
            return;
        }
    } else if (printable && !m_grid->AcceptsChar(typed.at(0))) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TInplaceComboGrid::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_style != cdbDropDown || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // whole characters from the input method are matched like typed ones
    const QString committed = event->commitString();
    // The pre-edit text still goes to the line edit, while the committed characters go through
    // completion instead of being inserted directly.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    typeText(committed);
}

void TInplaceComboGrid::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing focus to another window or to a popup keeps the editor as it is.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    if (next && (next == this || m_popup->isAncestorOf(next)))
        return;
    if (m_style == cdbDropDown)
        DropUp();
    // Focus moving to the grid itself leaves the editor shown; focus going anywhere else hides it.
    if (isVisible() && next != m_grid)
        m_grid->HideEditor();
}

void TInplaceComboGrid::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(m_grid->viewport(), event);
}

void TInplaceComboGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // The last argument tells whether the edited row lies above the grid's EntryRow.
    if (m_grid->OnCellDblClick)
        m_grid->OnCellDblClick(m_grid, EditCol, EditRow, EditRow < m_grid->EntryRow());
}
