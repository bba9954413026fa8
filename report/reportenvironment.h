#pragma once

#include <QString>
#include <QStringList>

struct ReportBand;
struct ReportObject;
class UserDataset;

// What a report asks its owner while it is prepared. Every hook has a harmless default, so an
// owner overrides only what its templates use.
class ReportEnvironment {
public:
    virtual ~ReportEnvironment() = default;

    // The value of a name in square brackets; false when the owner does not know it
    // (an unknown name prints empty).
    virtual bool getValue(const QString &name, QString &value) { return false; }
    // A function such as SUMG('金额'), SELECTSQLTEXT(...), JBIG([合计]). The parameters arrive as
    // written (quotes kept), with nested [expressions] already replaced by their values.
    virtual bool callFunction(const QString &name, const QStringList &params, QString &value) { return false; }
    // False for a function that receives its parameters exactly as written, [expressions] and all
    // (a statement whose placeholders the owner binds as values instead of pasting them).
    virtual bool expandsParameters(const QString &name) const { return true; }
    // Before an object is printed: the owner may change a copy of it (a picture's image, a width).
    virtual void beforePrint(ReportObject &object) {}
    // A band with a row source starts printing its current record.
    virtual void bandStarted(const ReportBand &band, UserDataset *dataset) {}
};
