#include "teardown.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// A child that signals while it is destroyed, as an editor that loses the focus does.
class SignallingChild : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SignallingChild() override { emit changed(); }
signals:
    void changed();
};

// A window whose own part is gone by the time its children are destroyed.
class Window : public QObject {
    Q_OBJECT
public:
    explicit Window(int &calls) : m_calls(calls)
    {
        auto *inner = new QObject(this);
        auto *child = new SignallingChild(inner);  // a grandchild: every descendant counts
        connect(child, &SignallingChild::changed, this, [this] { ++m_calls; });
        auto *other = new SignallingChild(this);
        connect(other, &SignallingChild::changed, this, &Window::onChanged);
    }
    ~Window() override { DisconnectChildrenFrom(this); }
    void onChanged() { ++m_calls; }

private:
    int &m_calls;
};

} // namespace

// Without the cut both signals would call into a window whose own part is already destroyed
// (undefined behaviour that the sanitizer run reports).
TEST(Teardown, ChildrenSignallingWhileTheyGoNoLongerReachTheWindow)
{
    int calls = 0;
    auto *window = new Window(calls);
    emit window->findChild<SignallingChild *>()->changed();
    EXPECT_EQ(calls, 1);  // connected while the window lives
    delete window;
    EXPECT_EQ(calls, 1);
}

#include "teardown_test.moc"
