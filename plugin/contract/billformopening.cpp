/*
 * Opens bill forms in one of two ways. In the usual case a form becomes an MDI child of the main
 * window. When a dialog or other plain window is in front, the form becomes an application-modal
 * window, and the call blocks in a local event loop until that form is destroyed. Both ways create
 * the form through its FormClass, run FormCreate on bill forms, delete the form when that fails,
 * and then load the bill number.
 */
#include "billformopening.h"

#include "custombaseclass.h"
#include "dialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "pluginhost.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Whether the window in front is a plain window rather than the main window with its forms.
bool PlainWindowActive()
{
    // Any modal widget counts, even when the main window is still visible behind it.
    if (QApplication::activeModalWidget())
        return true;
    QWidget *active = QApplication::activeWindow();
    QMdiArea *area = FormWorkspace::mdiArea();
    // With no MDI area the main window cannot be told apart, so only a modal widget makes the
    // front window plain.
    return active && area && active != area->window();
}

void LoadNumber(QWidget *form, const QString &number)
{
    if (number.isEmpty())
        return;
    if (auto *bill = qobject_cast<TfdCustomBaseClass *>(form))
        bill->OpenBillNumber(number);
}

QWidget *OpenModal(const FormClass &formClass, const QString &number)
{
    QWidget *form = formClass.create(nullptr);
    if (!form)
        return nullptr;
    form->setWindowFlags(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    auto *bill = qobject_cast<TfdCustomBaseClass *>(form);
    if (bill && !bill->FormCreate()) {
        delete form;
        return nullptr;
    }
    LoadNumber(form, number);
    // Window modality only takes effect when it is set on a hidden widget, so the form is hidden
    // first.
    form->hide();
    form->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(form);
    QEventLoop loop;
    // WA_DeleteOnClose makes closing destroy the form, and its destroyed signal ends the loop.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->showMaximized();
    // The loop is skipped when showing has already destroyed the form: its quit would have fired
    // before exec, and the loop would never end.
    if (guard)
        loop.exec();
    return nullptr;
}

} // namespace

QWidget *OpenBillForm(const FormClass &formClass, const QString &number)
{
    if (PlainWindowActive())
        return OpenModal(formClass, number);
    QMdiArea *area = FormWorkspace::mdiArea();
    // An open form is reused without running FormCreate again; only a minimised sub-window is
    // maximised again.
    QWidget *form = FindOpenForm(formClass);
    if (form) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
            if (sub->isMinimized())
                sub->showMaximized();
            if (area)
                area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            form->showNormal();
            form->raise();
        }
    } else {
        form = formClass.create(nullptr);
        if (!form)
            return nullptr;
        auto *bill = qobject_cast<TfdCustomBaseClass *>(form);
        if (bill && !bill->FormCreate()) {
            delete form;
            return nullptr;
        }
        if (area) {
            QMdiSubWindow *sub = area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->showMaximized();
        } else {
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->showMaximized();
        }
    }
    // The number is loaded after showing on both paths; an empty number or a non-bill form leaves
    // the form as it is.
    LoadNumber(form, number);
    return form;
}

QWidget *OpenBillFormByName(const QString &className, const QString &number)
{
    const FormClass *formClass =
        PluginHost::context().registry ? PluginHost::registry().FindFormClass(className) : nullptr;
    if (!formClass) {
        ShowInfo(QStringLiteral("没找到此功能模块"));
        return nullptr;
    }
    return OpenBillForm(*formClass, number);
}
