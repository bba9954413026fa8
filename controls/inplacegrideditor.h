#pragma once

#include <QLineEdit>
#include <functional>

class QToolButton;
class TCDBCustomGrid;
class TInplaceGrid;
class TInplaceGridPopup;
class TMultiStrings;
class QValidator;

enum TCDBEditStyle { cdbDropDown, cdbSimple, cdbButton };

// Converts an edit mask of the form "!0000/99/99;1;_" ('0' digit required, '9' digit optional,
// ';' then the literal flag and the blank character) to a QLineEdit input mask.
QString ToInputMask(const QString &editMask);

// The bill grid's one in-cell editor: a plain edit, an edit with a drop-down list of several
// columns (incremental completion over the list's codes and names), or an edit with an ellipsis
// button. Keys it does not use itself go to the grid's key rules.
class TInplaceComboGrid : public QLineEdit {
    Q_OBJECT

public:
    explicit TInplaceComboGrid(TCDBCustomGrid *grid);
    ~TInplaceComboGrid() override;

    TCDBEditStyle Style() const { return m_style; }
    void SetStyle(TCDBEditStyle style);
    bool CanInput = true;
    int DropDownCount = 8;
    int PopupListWidth = 0;
    int EditCol = -1;
    int EditRow = -1;

    TInplaceGrid *ListGrid() const;
    TInplaceGridPopup *Popup() const { return m_popup; }
    QToolButton *EditButton() const { return m_button; }
    int ItemIndex() const;
    QString ListCell(int c, int r) const;
    int ItemHeight() const;
    void SetItemHeight(int h);
    QString ButtonText() const;
    void SetButtonText(const QString &text);
    QStringList GetItems() const;
    void SetItems(const QStringList &items);
    // Fills the list from a column's drop-down list (nullptr empties it).
    void SetList(const TMultiStrings *list);

    bool DroppedDown() const { return m_dropped; }
    void DropDown();
    void DropUp();
    void InitItemList();
    void InitPopupWindow(bool forced);
    // Mask and text from the grid for the cell being edited; the grid's commit is suspended meanwhile.
    void UpdateContents();
    // Sets the text without handing it to the cell.
    void SetTextQuietly(const QString &text);
    void SetNewText(const QString &text);

    std::function<void(TInplaceComboGrid *, bool &)> OnDropDown;
    std::function<void(TInplaceComboGrid *)> OnDropUp;
    std::function<void(TInplaceComboGrid *, const QString &)> OnSetNewText;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void typeText(const QString &chars);
    void typeBackspace();
    void listRowChanged(int row);
    void textChangedByAnyone(const QString &text);
    bool keyGoesToGrid(QKeyEvent *event) const;
    void layoutButton();

    TCDBCustomGrid *m_grid;
    TInplaceGridPopup *m_popup;
    QToolButton *m_button;
    QValidator *m_numberRule;
    TCDBEditStyle m_style = cdbSimple;
    bool m_dropped = false;
    bool m_typing = false;
    bool m_updating = false;
};
