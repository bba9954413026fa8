#pragma once

#include <QString>

class QWidget;
struct FormClass;

// Opens a bill form: an open form of the class is brought to the front, otherwise one is created
// (an MDI child shown maximised); a non-empty number is then loaded into it. When a plain window
// (a modal dialog) is active, the bill opens as a modal window of its own and nullptr is returned
// once it has been closed. nullptr also when the operator has no right to the bill.
QWidget *OpenBillForm(const FormClass &formClass, const QString &number);
// The class by name from the registry; an unknown name shows "没找到此功能模块".
QWidget *OpenBillFormByName(const QString &className, const QString &number);
