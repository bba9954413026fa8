#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TfdCustomBaseClass;

// A part of every bill form that lives in its own class: printing and print formats,
// attachments, grid layouts, attributes, the template export. Each part is created by the bill
// form (children of the form, in the order of their registration numbers) when the form's
// creation sequence runs, and fills the placeholder panel and actions of the form that belong to
// it. The form calls the hooks below at fixed points of its lifecycle.
class BillFormPart : public QObject {
    Q_OBJECT
public:
    explicit BillFormPart(TfdCustomBaseClass *form);
    TfdCustomBaseClass *form() const { return m_form; }

    // Creation sequence, after the permission check: fill menus and lists, load the grid layout
    // (the form skips layouts while the Shift key is down: see shiftDown).
    virtual void formCreated(bool shiftDown) { Q_UNUSED(shiftDown); }
    // The form was cleared for a new bill (before ClearForNew).
    virtual void billCleared() {}
    // A stored bill was loaded (before AfterLoad).
    virtual void billLoaded(const QString &number) { Q_UNUSED(number); }
    // A save committed (the log row is written; the form reloads right after).
    virtual void billSaved(const QString &number) { Q_UNUSED(number); }
    // The form is shown for the first time (before AfterShow).
    virtual void formShown() {}
    // The form closes (its close is not refused any more).
    virtual void formClosing() {}
    // Report variables and functions; the first part answering true wins.
    virtual bool printValue(const QString &name, QVariant &value)
    {
        Q_UNUSED(name);
        Q_UNUSED(value);
        return false;
    }
    virtual bool printFunction(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                               QVariant &value)
    {
        Q_UNUSED(name);
        Q_UNUSED(p1);
        Q_UNUSED(p2);
        Q_UNUSED(p3);
        Q_UNUSED(value);
        return false;
    }

private:
    TfdCustomBaseClass *m_form;
};

// The list of part factories every bill form instantiates. A part's own source file registers it
// once, for example:
//   static const bool registered = BillFormParts::Register(10, [](TfdCustomBaseClass *f) {
//       return new BillPrintPart(f); });
// Lower order numbers are created (and called) first: printing 10, attachments 20, grid layouts
// 30, attributes 40, export 50.
namespace BillFormParts {
using Factory = std::function<BillFormPart *(TfdCustomBaseClass *form)>;
bool Register(int order, const Factory &factory);
// Creates every registered part for the form, in order.
void CreateAll(TfdCustomBaseClass *form, std::vector<BillFormPart *> &out);
} // namespace BillFormParts
