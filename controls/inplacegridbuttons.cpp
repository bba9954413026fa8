/*
 * Builds a row of checkable tool buttons from a comma-separated caption text, reusing existing
 * buttons, and reports each click with the button and its position.
 */
#include "inplacegridbuttons.h"

#include <QToolButton>

TInplaceButtonRow::TInplaceButtonRow(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TInplaceButtonRow::SetButtonText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // An empty text gives no buttons; splitting it would have produced one empty caption.
    const QStringList captions = text.isEmpty() ? QStringList() : text.split(u',');
    // Surplus buttons are deleted from the end, and kept buttons only receive new captions.
    while (m_buttons.size() > captions.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < captions.size()) {
        const int index = int(m_buttons.size());
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(38 * index, 1, 32, 16);
        button->setProperty("tag", index);
        // The captured index equals the button's place in m_buttons, because buttons are only
        // added and removed at the end.
        connect(button, &QToolButton::clicked, this, [this, button, index] { emit buttonClicked(button, index); });
        button->show();
        m_buttons.append(button);
    }
    for (int i = 0; i < captions.size(); ++i)
        m_buttons[i]->setText(captions[i]);
}
