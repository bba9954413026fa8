#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QToolButton;
class QVBoxLayout;
class NavigationBar;

// One group of a navigation bar: a caption button that opens it and a list of item buttons bound
// to actions (an action's enabled and visible state is the button's). A group may be linked to a
// control (a module's main panel) that the host shows while the group is open.
class NavigationGroup : public QWidget {
    Q_OBJECT
public:
    explicit NavigationGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);
    void addAction(QAction *action);
    void addSeparator();
    QList<QAction *> items() const { return m_items; }  // nullptr stands for a separator
    QToolButton *buttonFor(const QAction *action) const;

    QWidget *linkedControl() const { return m_linked; }
    void setLinkedControl(QWidget *control) { m_linked = control; }

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

signals:
    void captionClicked(NavigationGroup *group);
    void opened(NavigationGroup *group);

private:
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QList<QAction *> m_items;
    QList<QToolButton *> m_buttons;
    QPointer<QWidget> m_linked;
    bool m_open = false;
};

// A vertical bar of groups. Outlook style and category style keep one group open at a time (the
// Outlook style gives it the whole height); the task-list style lets every group open and close
// on its own.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    enum Style { Outlook, TaskList, Category };

    explicit NavigationBar(QWidget *parent = nullptr);

    int count() const { return int(m_groups.size()); }
    NavigationGroup *group(int index) const { return m_groups.value(index); }
    QList<NavigationGroup *> groups() const { return m_groups; }
    NavigationGroup *addGroup(const QString &caption);
    void insertGroup(int index, NavigationGroup *group);
    // Removes the group from the bar (closed, without parent); the caller takes it.
    NavigationGroup *takeGroup(int index);

    Style style() const { return m_style; }
    void setStyle(Style style);
    void openGroup(NavigationGroup *group);

signals:
    void groupOpened(NavigationGroup *group);

private:
    void onCaptionClicked(NavigationGroup *group);
    void relayout();

    QVBoxLayout *m_layout;
    QList<NavigationGroup *> m_groups;
    Style m_style = Outlook;
};
