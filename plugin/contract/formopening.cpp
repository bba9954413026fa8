/*
 * Opens, finds and closes forms inside the host's MDI area. The area is held in a guarded pointer
 * that turns null when the area is destroyed. ShowOrCreate brings an existing form forward or
 * creates one. The Open functions then drive report forms through ReportFormOpening, either
 * running the default query or applying a condition and refreshing.
 */
#include "formopening.h"

#include "dialogservice.h"
#include "formclassregistry.h"
#include "pluginhost.h"
#include "reportformopening.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<QMdiArea> g_area;

QString FormClassName(const QWidget *form)
{
    return FormClassRegistry::ClassNameOf(form->metaObject()->className());
}

QMdiSubWindow *SubWindowOf(QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

QWidget *ShowOrCreate(const FormClass &formClass)
{
    // With no MDI area FindOpenForm finds nothing, so every call creates a new top-level window.
    if (QWidget *open = FindOpenForm(formClass)) {
        if (QMdiSubWindow *sub = SubWindowOf(open)) {
            sub->showNormal();
            if (g_area)
                g_area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            open->showNormal();
            open->raise();
        }
        return open;
    }
    QWidget *form = formClass.create(nullptr);
    if (!form)
        return nullptr;
    if (g_area) {
        QMdiSubWindow *sub = g_area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
    return form;
}

ReportFormOpening *AsReport(QWidget *form)
{
    // Returns null both for non-report forms and for report forms that are not a
    // ReportFormOpening.
    return IsReportForm(form) ? dynamic_cast<ReportFormOpening *>(form) : nullptr;
}

} // namespace

void FormWorkspace::setMdiArea(QMdiArea *area) { g_area = area; }

QMdiArea *FormWorkspace::mdiArea() { return g_area; }

bool IsReportForm(const QWidget *form)
{
    if (!form)
        return false;
    for (const QMetaObject *meta = form->metaObject(); meta; meta = meta->superClass())
        if (FormClassRegistry::ClassNameOf(meta->className()) == QLatin1String("TfbiaoBaseClass"))
            return true;
    return false;
}

QWidget *FindOpenForm(const QString &className)
{
    if (!g_area)
        return nullptr;
    for (QMdiSubWindow *sub : g_area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *form = sub->widget();
        // The comparison is exact, case included, against the class name without its namespace.
        if (form && FormClassName(form) == className)
            return form;
    }
    return nullptr;
}

QWidget *FindOpenForm(const FormClass &formClass) { return FindOpenForm(formClass.name); }

QWidget *OpenForm(const FormClass &formClass)
{
    QWidget *form = ShowOrCreate(formClass);
    if (ReportFormOpening *report = AsReport(form))
        report->runDefaultQuery();
    return form;
}

QWidget *OpenFormWithCondition(const FormClass &formClass, const QString &condition, bool closeIfEmpty)
{
    QWidget *form = ShowOrCreate(formClass);
    ReportFormOpening *report = AsReport(form);
    if (!report)
        return form;
    if (condition.isEmpty()) {
        report->runDefaultQuery();
    } else {
        // The condition is applied before the refresh, so the query runs with it.
        report->applyCondition(condition);
        report->refreshReport();
    }
    // A row count of 1 or less is taken as no data row. The form is then closed and deleted, so
    // nullptr is returned instead of a dangling pointer.
    if (closeIfEmpty && report->reportGridRowCount() <= 1) {
        CloseForm(form);
        return nullptr;
    }
    return form;
}

QWidget *OpenFormByName(const QString &className, const QString &condition, bool closeIfEmpty)
{
    const FormClass *formClass =
        PluginHost::context().registry ? PluginHost::registry().FindFormClass(className) : nullptr;
    if (!formClass) {
        ShowInfo(QStringLiteral("系统没找到对应的功能模块."));
        return nullptr;
    }
    return OpenFormWithCondition(*formClass, condition, closeIfEmpty);
}

void CloseForm(QWidget *form)
{
    if (!form)
        return;
    if (QMdiSubWindow *sub = SubWindowOf(form)) {
        // Set here so that forms created without the attribute are destroyed on close as well.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->close();
    }
}
