#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

// A form class as the registry knows it: its class name and how to create one.
struct FormClass {
    QString name;
    std::function<QWidget *(QWidget *parent)> create;
};

// The process-wide list from class name to form class that every module fills. Names compare
// without case, searched from the start; the first matching entry counts; nothing is removed.
class FormClassRegistry {
public:
    // Enters the class under its name: appended when absent, replaced only when replace is true.
    void RegisterFormClass(const FormClass &formClass, bool replace = false);

    template <class Form>
    void RegisterFormClass(bool replace = false)
    {
        RegisterFormClass(FormClass{ClassNameOf(Form::staticMetaObject.className()),
                                    [](QWidget *parent) -> QWidget * { return new Form(parent); }},
                          replace);
    }

    const FormClass *FindFormClass(const QString &name) const;
    QStringList names() const;
    int count() const { return int(m_entries.size()); }

    // A class name without its namespace ("recpay::TfdMainForm" → "TfdMainForm").
    static QString ClassNameOf(const char *qualifiedName);

private:
    std::vector<FormClass> m_entries;
};
