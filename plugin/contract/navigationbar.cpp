/*
 * Builds a collapsible navigation panel. Each NavigationGroup is a caption button above a
 * scrollable list of action buttons, and NavigationBar stacks the groups in a vertical layout.
 * Caption clicks go up to the bar, which uses its style to decide which groups close, opens the
 * clicked one and rebuilds the layout. A group's opened signal is forwarded as groupOpened.
 */
#include "navigationbar.h"

#include <QAction>
#include <QFrame>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

NavigationGroup::NavigationGroup(const QString &caption, QWidget *parent)
    : QWidget(parent), m_header(new QToolButton(this)), m_body(new QScrollArea(this)),
      m_bodyLayout(new QVBoxLayout(new QWidget))
{
    // The items scroll inside the open group, so that a long group never pushes the headers of
    // the groups below it out of a small window.
    auto *scroll = static_cast<QScrollArea *>(m_body);
    // The scroll area takes the layout's widget as its content, so item buttons added later land
    // inside it.
    scroll->setWidget(m_bodyLayout->parentWidget());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setText(caption);
    m_header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setMinimumHeight(28);
    m_header->setStyleSheet(QStringLiteral(
        "QToolButton { font-weight: bold; text-align: left; padding-left: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dfe9f5, stop:1 #b9cde5);"
        " border: 1px solid #8ea7c6; }"));
    layout->addWidget(m_header);
    m_bodyLayout->setContentsMargins(12, 4, 4, 4);
    m_bodyLayout->setSpacing(2);
    // Item buttons are inserted before this stretch, which keeps them packed at the top of the
    // group.
    m_bodyLayout->addStretch(1);
    layout->addWidget(m_body, 1);
    // Groups start closed, matching m_open.
    m_body->setVisible(false);
    connect(m_header, &QToolButton::clicked, this, [this] { emit captionClicked(this); });
}

QString NavigationGroup::caption() const { return m_header->text(); }

void NavigationGroup::setCaption(const QString &caption) { m_header->setText(caption); }

void NavigationGroup::addAction(QAction *action)
{
    auto *button = new QToolButton(m_bodyLayout->parentWidget());
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setVisible(action->isVisible());
    // The button follows later visibility changes of the action.
    connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
    m_bodyLayout->insertWidget(m_bodyLayout->count() - 1, button);
    m_items << action;
    m_buttons << button;
}

void NavigationGroup::addSeparator()
{
    auto *line = new QFrame(m_bodyLayout->parentWidget());
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_bodyLayout->insertWidget(m_bodyLayout->count() - 1, line);
    // A separator takes nullptr in both lists, so items and buttons stay aligned by index for
    // buttonFor.
    m_items << nullptr;
    m_buttons << nullptr;
}

QToolButton *NavigationGroup::buttonFor(const QAction *action) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i] == action)
            return m_buttons[i];
    return nullptr;
}

void NavigationGroup::setOpen(bool open)
{
    // Repeated calls with the same state emit nothing; only opening emits opened.
    if (m_open == open)
        return;
    m_open = open;
    m_body->setVisible(open);
    if (open)
        emit opened(this);
}

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

NavigationGroup *NavigationBar::addGroup(const QString &caption)
{
    auto *group = new NavigationGroup(caption);
    insertGroup(count(), group);
    return group;
}

void NavigationBar::insertGroup(int index, NavigationGroup *group)
{
    // An out-of-range index is clamped: index 10 with three groups appends the group as the
    // fourth.
    index = qBound(0, index, count());
    group->setParent(this);
    m_groups.insert(index, group);
    connect(group, &NavigationGroup::captionClicked, this, &NavigationBar::onCaptionClicked);
    connect(group, &NavigationGroup::opened, this, &NavigationBar::groupOpened);
    relayout();
    group->show();
}

NavigationGroup *NavigationBar::takeGroup(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    NavigationGroup *group = m_groups.takeAt(index);
    // The group is closed before disconnecting; closing emits nothing, and the disconnect drops
    // both connections to the bar.
    group->setOpen(false);
    disconnect(group, nullptr, this, nullptr);
    m_layout->removeWidget(group);
    group->setParent(nullptr);
    relayout();
    return group;
}

void NavigationBar::setStyle(Style style)
{
    m_style = style;
    if (style != TaskList) {
        NavigationGroup *keep = nullptr;
        // Leaving task-list style keeps only the first open group open; for example, with groups 2
        // and 3 open, only group 2 stays open.
        for (NavigationGroup *group : m_groups)
            if (group->isOpen() && !keep)
                keep = group;
            else
                group->setOpen(false);
    }
    relayout();
}

void NavigationBar::openGroup(NavigationGroup *group)
{
    if (!group || !m_groups.contains(group))
        return;
    if (m_style != TaskList)
        for (NavigationGroup *other : m_groups)
            if (other != group)
                other->setOpen(false);
    // An already open group re-emits opened, so listeners such as groupOpened react again.
    if (group->isOpen())
        emit group->opened(group);
    else
        group->setOpen(true);
    relayout();
}

void NavigationBar::onCaptionClicked(NavigationGroup *group)
{
    // In task-list style a click toggles the group; in the other styles, clicking an open group
    // keeps it open.
    if (m_style == TaskList && group->isOpen()) {
        group->setOpen(false);
        relayout();
        return;
    }
    openGroup(group);
}

void NavigationBar::relayout()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    bool stretched = false;
    for (NavigationGroup *group : m_groups) {
        const bool fill = m_style == Outlook && group->isOpen();
        m_layout->addWidget(group, fill ? 1 : 0);
        stretched = stretched || fill;
    }
    // In Outlook style with the second of three groups open, the stretch factors are 0, 1, 0 and
    // no trailing stretch is added. In every other case a trailing stretch keeps the groups at the
    // top.
    if (!stretched)
        m_layout->addStretch(1);
}
