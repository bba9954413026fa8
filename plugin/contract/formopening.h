#pragma once

#include <QString>

class QMdiArea;
class QWidget;
struct FormClass;

// The MDI area of the host main window, where every form opens. Set once by the host (or a test).
class FormWorkspace {
public:
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();
};

// The first open form (in the MDI area's order) whose class name equals the class's name.
QWidget *FindOpenForm(const FormClass &formClass);
QWidget *FindOpenForm(const QString &className);
// Brings an open form of the class to the front in normal state, or creates one; a report form
// then runs its query.
QWidget *OpenForm(const FormClass &formClass);
// As OpenForm; a report form takes the condition (or runs its own query when it is empty) and,
// with closeIfEmpty, is closed again when its grid holds no data row (nullptr is returned then).
QWidget *OpenFormWithCondition(const FormClass &formClass, const QString &condition, bool closeIfEmpty);
// Looks the class up in the registry; an unknown name shows "系统没找到对应的功能模块.".
QWidget *OpenFormByName(const QString &className, const QString &condition = {}, bool closeIfEmpty = false);
// Whether the form's class is, or descends from, a class named "TfbiaoBaseClass".
bool IsReportForm(const QWidget *form);
// Closes a form together with its MDI sub-window.
void CloseForm(QWidget *form);
