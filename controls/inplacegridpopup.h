#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>

class TInplaceButtonRow;
class TInplaceGrid;

// Sizes of a drop-down popup, worked out from its list and the control it drops from.
struct PopupGeometry {
    QRect list;    // inside the popup
    QRect panel;   // inside the popup; empty without buttons
    QSize popup;
    QPoint position;  // screen position of the popup
};

struct PopupFitInput {
    int columnsWidth = 0;   // Σ over the list's columns of (column width + 1)
    int itemHeight = 18;
    int rows = 0;           // rows shown: min(list rows, max(DropDownCount, 1))
    int startWidth = 0;     // PopupListWidth, or the control's width when that is 0
    int buttons = 0;
    bool comboBox = false;  // the lookup combo's variant of the sizes
    QRect anchor;           // the control in screen coordinates
    QRect screen;           // available screen area
};

PopupGeometry ComputePopupGeometry(const PopupFitInput &in);

// The borderless, stay-on-top popup that holds a drop-down list and its button row. It never
// takes the activation: the edit that owns it keeps the keyboard. While shown it watches the
// application's mouse presses and asks to close on a press outside itself and its owner.
class TInplaceGridPopup : public QFrame {
    Q_OBJECT

public:
    explicit TInplaceGridPopup(QWidget *owner);
    ~TInplaceGridPopup() override;

    TInplaceGrid *List() const { return m_list; }
    TInplaceButtonRow *Buttons() const { return m_buttons; }
    void Apply(const PopupGeometry &geometry);
    void Open();
    void Close();
    // The row count the popup was last fitted for (-1 after closing).
    int FittedRows = -1;

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_owner;
    TInplaceGrid *m_list;
    TInplaceButtonRow *m_buttons;
    bool m_filtering = false;
};
