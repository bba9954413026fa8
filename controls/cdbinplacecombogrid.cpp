/*
 * An edit box with an arrow button and a popup whose list is a TInplaceGrid with a button row
 * beneath it. Text and list row are kept in step both ways: a text change searches the list and
 * moves its row, and a list row change puts the row's first-column text into the box. While typed
 * characters are completed against the list, m_typing stops that round trip from overwriting them.
 * The popup is sized from the column widths, up to DropDownCount rows and the available screen
 * area. The data-aware calls move the text to and from FieldName of a Recordset when the tag
 * matches Tag.
 */
#include "cdbinplacecombogrid.h"

#include "dberror.h"
#include "dialogservice.h"
#include "errortext.h"
#include "inplacecompletion.h"
#include "inplacegrid.h"
#include "inplacegridbuttons.h"
#include "inplacegridpopup.h"
#include "numberformat.h"
#include "recordset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {
// Appended to the box text before each FindStr search of the list in changeReaction and
// InitItemList.
const QString LineBreak = QStringLiteral("\r\n");
}  // namespace

// The list starts with one column and one row, and the box height is fixed from LeastHeight.
TCDBInplaceGridComboBox::TCDBInplaceGridComboBox(QWidget *parent)
    : QLineEdit(parent), m_popup(new TInplaceGridPopup(this))
{
    resize(145, 21);
    m_arrow = new QToolButton(this);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setCursor(Qt::ArrowCursor);
    m_arrow->setAutoRaise(true);
    // The arrow toggles the popup; it takes no focus, so the edit box keeps the caret.
    connect(m_arrow, &QToolButton::clicked, this, [this] { SetDroppedDown(!m_dropped); });
    ListGrid()->SetColCount(1);
    ListGrid()->SetRowCount(1);
    connect(this, &QLineEdit::textChanged, this, [this] { changeReaction(); });
    connect(ListGrid(), &TInplaceGrid::rowChanged, this, [this](int row) { listRowChanged(row); });
    // A refit request from the list is acted on only while the popup is open; a closed popup is
    // fitted in DropDown anyway.
    connect(ListGrid(), &TInplaceGrid::refitRequested, this, [this] {
        if (m_dropped)
            InitPopupWindow(true);
    });
    connect(m_popup, &TInplaceGridPopup::closeRequested, this, [this] { DropUp(); });
    // The popup is closed before OnItemClick runs. The index is copied into a local because the
    // handler takes it by reference.
    connect(m_popup->Buttons(), &TInplaceButtonRow::buttonClicked, this, [this](QObject *button, int index) {
        DropUp();
        int item = index;
        if (OnItemClick)
            OnItemClick(button, item);
    });
    setFixedHeight(LeastHeight());
}

TCDBInplaceGridComboBox::~TCDBInplaceGridComboBox()
{
    delete m_popup;
}

// The height for owner-drawn styles is the list row height plus 4. Otherwise it is 4 + min(font,
// application font)/4 + font height, one more for point sizes up to 9, then 4 more. For example,
// heights of 13 and 13 at 9 points give 4 + 3 + 13 + 1 + 4 = 25. Fonts sized in pixels report a
// point size of -1 and get no extra pixel.
int TCDBInplaceGridComboBox::LeastHeight() const
{
    if (m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable)
        return ItemHeight() + 4;
    const int fontHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    int h = 4 * 1 + std::min(fontHeight, systemHeight) / 4 + fontHeight;
    if (font().pointSizeF() > 0 && font().pointSizeF() <= 9)
        ++h;
    return h + 4;
}

TInplaceGrid *TCDBInplaceGridComboBox::ListGrid() const
{
    return m_popup->List();
}

void TCDBInplaceGridComboBox::SetStyle(TComboBoxStyle style)
{
    // Asking for csSimple keeps the previous style and height.
    if (style == csSimple)
        return;
    m_style = style;
    setFixedHeight(LeastHeight());
}

int TCDBInplaceGridComboBox::ColCount() const
{
    return ListGrid()->ColCount();
}

void TCDBInplaceGridComboBox::SetColCount(int n)
{
    ListGrid()->SetColCount(n);
    // A single column narrower than the box is widened to the box, and the list widget is made 20
    // pixels wider than that.
    if (n == 1 && ListGrid()->ColWidths(0) < width()) {
        ListGrid()->SetColWidths(0, width());
        ListGrid()->resize(width() + 20, ListGrid()->height());
    }
}

int TCDBInplaceGridComboBox::ItemHeight() const
{
    return ListGrid()->DefaultRowHeight();
}

void TCDBInplaceGridComboBox::SetItemHeight(int h)
{
    ListGrid()->SetDefaultRowHeight(h);
    if (height() < LeastHeight())
        setFixedHeight(LeastHeight());
}

QStringList TCDBInplaceGridComboBox::GetItems() const
{
    return ListGrid()->Column(0);
}

void TCDBInplaceGridComboBox::SetItems(const QStringList &items)
{
    // Kept so that Loaded can put the items back once the form has been read.
    m_storedItems = items;
    ListGrid()->SetRowCount(int(items.size()));
    ListGrid()->SetColumn(0, items);
}

QString TCDBInplaceGridComboBox::ButtonText() const
{
    return m_popup->Buttons()->ButtonText();
}

void TCDBInplaceGridComboBox::SetButtonText(const QString &text)
{
    m_popup->Buttons()->SetButtonText(text);
}

int TCDBInplaceGridComboBox::ItemIndex() const
{
    return ListGrid()->Row();
}

int TCDBInplaceGridComboBox::TopIndex() const
{
    // rowAt gives -1 when no row is at the top, as in an empty list, so the result is clamped to
    // 0.
    const int row = ListGrid()->rowAt(0);
    return std::max(0, row);
}

void TCDBInplaceGridComboBox::SetTopIndex(int row)
{
    ListGrid()->verticalScrollBar()->setValue(row);
}

void TCDBInplaceGridComboBox::SetDroppedDown(bool open)
{
    if (open)
        DropDown();
    else
        DropUp();
}

// ---------------------------------------------------------------- text

void TCDBInplaceGridComboBox::SetText(const QString &value)
{
    // Equal text returns early, so no list search runs. setText still fires textChanged, so
    // changeReaction runs in every style.
    if (value == text())
        return;
    setText(value);
    if (m_style != csDropDown)
        InitItemList();
}

void TCDBInplaceGridComboBox::SetNewText(const QString &value)
{
    // A call made from inside OnSetNewText is dropped whole: neither the text nor the handler is
    // applied again.
    if (m_inSetNewText)
        return;
    m_inSetNewText = true;
    SetText(value);
    if (OnSetNewText)
        OnSetNewText(this, value);
    m_inSetNewText = false;
}

void TCDBInplaceGridComboBox::showText(const QString &value)
{
    if (AutoNewText)
        SetNewText(value);
    else
        SetText(value);
}

void TCDBInplaceGridComboBox::changeReaction()
{
    // Skipped while typing: typeText sets the list row itself.
    if (m_typing)
        return;
    // Column 0 is searched first; column 1 only when there is more than one. The row is set even
    // to -1, so text that matches nothing leaves no row highlighted.
    int row = ListGrid()->FindStr(text() + LineBreak, 0);
    if (row < 0 && ColCount() > 1)
        row = ListGrid()->FindStr(text() + LineBreak, 1);
    ListGrid()->SetRow(row);
}

void TCDBInplaceGridComboBox::InitItemList()
{
    // Unlike changeReaction, column 1 is searched without a column-count check, and a miss leaves
    // the current row as it was.
    int row = ListGrid()->FindStr(text() + LineBreak, 0);
    if (row < 0)
        row = ListGrid()->FindStr(text() + LineBreak, 1);
    if (row >= 0)
        ListGrid()->SetRow(row);
}

void TCDBInplaceGridComboBox::listRowChanged(int row)
{
    // -1 (no match, or a list being refilled) and rows set while typing do not touch the text.
    if (row < 0 || m_typing)
        return;
    showText(ListGrid()->Cells(0, row));
    // Selected for typing over it; a box the operator is not in (a loaded bill) shows no selection.
    if (hasFocus() || DroppedDown())
        selectAll();
}

// ---------------------------------------------------------------- typing

void TCDBInplaceGridComboBox::typeText(const QString &chars)
{
    // The flag keeps showText and SetRow from firing changeReaction and listRowChanged, which
    // would replace the completed text and caret. A result that is not accepted leaves the text,
    // row and caret unchanged.
    m_typing = true;
    const TypingResult result = CompleteTyping(*ListGrid(), TypingStateOf(*this), chars, CanInput);
    if (result.accepted) {
        showText(result.text);
        ListGrid()->SetRow(result.row);
        ApplyCaret(*this, result);
    }
    m_typing = false;
}

void TCDBInplaceGridComboBox::typeBackspace()
{
    const TypingState state = TypingStateOf(*this);
    const TypingResult result = CompleteBackspace(state);
    // The text is cleared only when nothing would remain and the selection starts at 0. Otherwise
    // the text is left as is and only the selection is reset.
    if (result.text.isEmpty() && state.selStart <= 0) {
        showText(QString());
        return;
    }
    // A negative length selects backwards from the cursor. For selStart 2 and length 3, the cursor
    // goes to 5 and the selection runs back to 2.
    setSelection(result.selStart + result.selLength, -result.selLength);
}

void TCDBInplaceGridComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool listKey = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Down or PageDown without Ctrl opens a closed popup; Enter closes an open one. The same key
    // still goes on to the list below.
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && !m_dropped && !(event->modifiers() & Qt::ControlModifier))
        DropDown();
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_dropped)
        DropUp();
    if (listKey)
        ListGrid()->ListKeyDown(key);
    // The shortcut is checked before the list-key return, so a shortcut bound to an arrow key both
    // moves the list and fires OnLoadData.
    if (!ShortCutKey.isEmpty() && QKeySequence(event->keyCombination()) == ShortCutKey && OnLoadData) {
        OnLoadData(this);
        return;
    }
    if (listKey)
        return;
    if (key == Qt::Key_Escape && m_dropped) {
        DropUp();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->ignore();  // the form may use Enter to move on
        return;
    }
    if (key == Qt::Key_Backspace) {
        typeBackspace();
        return;
    }
    const QString typed = event->text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Only printable characters without Ctrl are completed: control codes below 32 and DEL (127)
    // are excluded. Cursor keys, Delete and Ctrl combinations fall through to QLineEdit.
    if (!ctrl && !typed.isEmpty() && typed.at(0).unicode() > 31 && typed.at(0).unicode() != 127) {
        typeText(typed);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCDBInplaceGridComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The committed text is taken out of the event and completed like typed keys. The preedit part
    // still goes to QLineEdit, so the composition display keeps working.
    const QString committed = event->commitString();
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    typeText(committed);
}

// ---------------------------------------------------------------- list

void TCDBInplaceGridComboBox::InitPopupWindow(bool forced)
{
    TInplaceGrid *list = ListGrid();
    // The popup shows min(RowCount, max(DropDownCount, 1)) rows: 8 for 20 entries with
    // DropDownCount 8, and 3 for 3 entries. PageRows stays at least 1 even for an empty list.
    const int rows = std::min(list->RowCount(), std::max(DropDownCount, 1));
    // An unchanged row count skips refitting unless forced.
    if (rows == m_popup->FittedRows && !forced)
        return;
    m_popup->FittedRows = rows;
    list->PageRows = std::max(1, rows);
    PopupFitInput in;
    // Each column adds one pixel for its grid line, so widths 60 and 120 give 182.
    for (int c = 0; c < list->ColCount(); ++c)
        in.columnsWidth += list->ColWidths(c) + 1;
    in.itemHeight = list->DefaultRowHeight();
    in.rows = rows;
    in.startWidth = PopupListWidth != 0 ? PopupListWidth : width();
    in.buttons = m_popup->Buttons()->ButtonCount();
    in.comboBox = true;
    in.anchor = QRect(mapToGlobal(QPoint(0, 0)), size());
    if (const QScreen *s = screen())
        in.screen = s->availableGeometry();
    m_popup->Apply(ComputePopupGeometry(in));
}

void TCDBInplaceGridComboBox::DropDown()
{
    if (m_dropped)
        return;
    // OnDropDown can veto opening by setting allow to false.
    bool allow = true;
    if (OnDropDown)
        OnDropDown(this, allow);
    if (!allow)
        return;
    setFocus();
    m_dropped = true;
    m_arrow->setDown(true);
    InitItemList();
    InitPopupWindow(true);
    m_popup->setFont(font());
    m_popup->Open();
    // Focus is given back to the edit box after the popup opens.
    setFocus();
}

void TCDBInplaceGridComboBox::DropUp()
{
    // The OnDropUp handler sees m_dropped already false and the arrow released.
    if (!m_dropped)
        return;
    m_popup->Close();
    m_dropped = false;
    m_arrow->setDown(false);
    if (OnDropUp)
        OnDropUp(this);
}

void TCDBInplaceGridComboBox::InitScriptData()
{
    if (InitScript.isEmpty())
        return;
    if (LookupFillService *service = LookupFillService::instance())
        service->fillLookup(this, InitScript);
}

void TCDBInplaceGridComboBox::Loaded()
{
    // The stored items go back first; a list-fill service called from InitScriptData may then
    // replace them through setListSize and setListCell.
    ListGrid()->SetRowCount(int(m_storedItems.size()));
    ListGrid()->SetColumn(0, m_storedItems);
    InitScriptData();
}

void TCDBInplaceGridComboBox::setListSize(int rows, int columns)
{
    // The row is cleared before resizing. listRowChanged ignores -1, so the shown text is not
    // changed by a refill.
    ListGrid()->SetRow(-1);
    ListGrid()->SetColCount(std::max(1, columns));
    ListGrid()->SetRowCount(rows);
}

void TCDBInplaceGridComboBox::setListCell(int column, int row, const QString &value)
{
    ListGrid()->SetCells(column, row, value);
}

// ---------------------------------------------------------------- data-aware protocol

bool TCDBInplaceGridComboBox::cdbSaveData(Recordset &record, int tag)
{
    // A tag that does not match, a missing FieldName or a closed record counts as success, not
    // failure.
    if (tag != Tag || FieldName.isEmpty() || !record.isOpen())
        return true;
    try {
        // Numeric text has all commas removed but is not trimmed, so "1,234.50" is saved as
        // "1234.50". Other text is trimmed.
        record.setValue(FieldName, Numeric ? QString(text()).remove(u',') : text().trimmed());
        if (OnDataSave)
            OnDataSave(this, record);
    } catch (const std::exception &e) {
        ShowInfo(QStringLiteral("Save Data Failed,Code: ") + ErrorText(e));
        return false;
    }
    return true;
}

bool TCDBInplaceGridComboBox::cdbGetData(Recordset &record, int tag)
{
    // A record at eof is also skipped with success, so the shown text is kept.
    if (tag != Tag || FieldName.isEmpty() || !record.isOpen() || record.eof())
        return true;
    try {
        showText(record.text(FieldName));
        if (OnDataGet)
            OnDataGet(this, record);
    } catch (const std::exception &e) {
        ShowInfo(QStringLiteral("Get Data Failed,Code: ") + ErrorText(e));
        return false;
    }
    return true;
}

void TCDBInplaceGridComboBox::cdbAppendItemText(const QString &value)
{
    // Empty and already listed values are ignored.
    if (value.isEmpty() || GetItems().contains(value))
        return;
    // The value goes into the first empty cell of column 0. No row is added, so a list without an
    // empty cell drops it.
    for (int r = 0; r < ListGrid()->RowCount(); ++r) {
        if (ListGrid()->Cells(0, r).isEmpty()) {
            ListGrid()->SetCells(0, r, value);
            return;
        }
    }
}

void TCDBInplaceGridComboBox::cdbClearData()
{
    if (!ContainData)
        SetText(QString());
}

// ---------------------------------------------------------------- widget events

void TCDBInplaceGridComboBox::layoutArrow()
{
    // The arrow is as wide as a scroll bar, sits 2 pixels in from the right and top edges, and is
    // at least 4 pixels high. The text margin keeps text from running under it.
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_arrow->setGeometry(width() - w - 2, 2, w, std::max(4, height() - 4));
    setTextMargins(0, 0, w, 0);
}

void TCDBInplaceGridComboBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutArrow();
}

void TCDBInplaceGridComboBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // Disabling the box closes an open popup.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        DropUp();
    // A new font changes the least height, and the popup and list follow it.
    if (event->type() == QEvent::FontChange) {
        setFixedHeight(LeastHeight());
        m_popup->setFont(font());
        ListGrid()->setFont(font());
    }
    if (event->type() == QEvent::EnabledChange)
        m_arrow->setEnabled(isEnabled());
}

void TCDBInplaceGridComboBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing focus to another window or to a popup keeps the list open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    // Focus moving into the popup's own widgets also keeps it open.
    if (next && (next == this || m_popup->isAncestorOf(next)))
        return;
    DropUp();
}

void TCDBInplaceGridComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel is passed to the list viewport, so it scrolls the list, even with the popup
    // closed, rather than the box.
    QCoreApplication::sendEvent(ListGrid()->viewport(), event);
}
