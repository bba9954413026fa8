/*
 * Sizes and shows a drop-down popup. ComputePopupGeometry turns the list and anchor measures into
 * rectangles, and Apply lays them onto the popup's list and button row. Open and Close pair
 * showing the popup with watching mouse presses across the whole application. A press outside,
 * Esc, Enter or a release in the list only emit closeRequested; closing is left to whoever
 * listens. Other keys are passed on to the owner.
 */
#include "inplacegridpopup.h"

#include "inplacegrid.h"
#include "inplacegridbuttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

PopupGeometry ComputePopupGeometry(const PopupFitInput &in)
{
    PopupGeometry g;
    // Example: a columnsWidth of 100 gives a listWidth of 130. A start width of 80 then becomes
    // 132, while one of 150 stays 150.
    const int listWidth = in.columnsWidth + 30;
    int width = in.startWidth;
    if (width < listWidth)
        width = listWidth + 2;
    if (in.buttons > 0)
        width = std::max(width, 36 * in.buttons + 3);
    // With an itemHeight of 18 and 5 rows, the list is 92 high. The popup is then 114 high with
    // buttons (panel of 18 at y 95), or 94 or 95 without.
    const int listHeight = in.itemHeight * in.rows + 2;
    g.list = QRect(1, 1, width - 2, listHeight);
    if (in.buttons > 0)
        g.panel = QRect(1, 1 + listHeight + 2, in.comboBox ? width - 2 : width - 3, 18);
    const int height = in.buttons > 0 ? listHeight + 22 : listHeight + (in.comboBox ? 2 : 3);
    g.popup = QSize(width, height);
    // The popup starts one pixel below the anchor; an empty screen rectangle skips both
    // corrections.
    QPoint pos = in.anchor.bottomLeft() + QPoint(0, 1);
    if (!in.screen.isEmpty()) {
        // If it overflows on the right, the popup is right-aligned with the anchor, unless that
        // would put its left edge at 0 or less.
        if (pos.x() + width > in.screen.right() + 1) {
            const int left = in.anchor.right() + 1 - width;
            if (left > 0)
                pos.setX(left);
        }
        // If it overflows at the bottom, the popup opens above the anchor instead.
        if (pos.y() + height > in.screen.bottom() + 1)
            pos.setY(in.anchor.top() - height);
    }
    g.position = pos;
    return g;
}

TInplaceGridPopup::TInplaceGridPopup(QWidget *owner)
    // A window of its own, but a child of its owner: inside a modal dialog a window outside the
    // dialog's family would be blocked and the list would ignore the mouse.
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_owner(owner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_list = new TInplaceGrid(this);
    m_buttons = new TInplaceButtonRow(this);
    m_buttons->hide();
    // Releasing the mouse in the list asks to close.
    connect(m_list, &TInplaceGrid::released, this, [this] { emit closeRequested(); });
    if (m_owner)
        setFont(m_owner->font());
}

// Removes the application filter if the popup is destroyed while still open.
TInplaceGridPopup::~TInplaceGridPopup()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void TInplaceGridPopup::Apply(const PopupGeometry &g)
{
    m_list->setGeometry(g.list);
    m_buttons->setVisible(!g.panel.isEmpty());
    if (!g.panel.isEmpty())
        m_buttons->setGeometry(g.panel);
    setGeometry(QRect(g.position, g.popup));
}

void TInplaceGridPopup::Open()
{
    show();
    raise();
    // m_filtering keeps repeated Open calls from installing the filter twice.
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void TInplaceGridPopup::Close()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    FittedRows = -1;
    hide();
}

bool TInplaceGridPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // frameGeometry of this top-level window is in screen coordinates, like the press.
        const bool insidePopup = frameGeometry().contains(global);
        const bool onOwner = m_owner && m_owner->isVisible() &&
                             QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size()).contains(global);
        // Presses on the owner are left alone, so clicking the control the list drops from keeps
        // it open.
        if (!insidePopup && !onOwner)
            emit closeRequested();
    }
    // The press is never swallowed: it still reaches its target after closeRequested.
    return QFrame::eventFilter(watched, event);
}

void TInplaceGridPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    // Other keys go to the owner, which keeps the keyboard.
    if (m_owner)
        QCoreApplication::sendEvent(m_owner, event);
}
