#pragma once

#include "basebiaobaseclass.h"
#include "basedatabaseclass.h"
#include "masterdatausage.h"

#include <QMap>
#include <initializer_list>

class TCDGrid;

namespace basedata {

// One field of a master-data editor: the column it shows and how it is entered.
struct FieldSpec {
    enum Kind {
        Text,    // free text
        Unique,  // free text, unique when filled (an empty one is stored as NULL)
        Number,  // a decimal number
        Whole,   // a whole number
        Choice,  // one of the texts of `list`, separated by '|'
        Lookup,  // a name from the statement `list` (drop-down list, free text refused when not listed)
        Memo,    // several lines
    };
    const char *column;
    Kind kind = Text;
    const char *list = nullptr;
};

// The master-data kinds announced after a change (listened to by bills and selection dialogs).
enum MasterKind { KindCustomer = 1, KindSupplier = 2, KindMaterial = 4, KindWarehouse = 6, KindDepartment = 8 };

// A master-data editor built from a list of fields, in a grid of label and control pairs. It
// checks what its fields declare (numbers, choices, listed names, unique codes) and refuses a
// changed key while the old key is still used (renaming would leave the bills pointing nowhere).
class TfFieldEditor : public TbasedataForm {
    Q_OBJECT
public:
    QWidget *field(const QString &column) const { return m_fields.value(column); }
    QString fieldText(const QString &column) const;

    bool ValidateRecord() override;
    bool AfterSave() override;

protected:
    TfFieldEditor(QWidget *parent, const QString &caption, const QString &table, const QString &key, int kind,
                  std::initializer_list<FieldSpec> fields, const QList<UsageSite> *usage);
    // What the key names for an operator ("客户", "物料", …), used in messages.
    QString m_what;

private:
    QList<FieldSpec> m_specs;
    QMap<QString, QWidget *> m_fields;
    const QList<UsageSite> *m_usage;
};

// A master-data list on one table. Deleting a row that is still used is refused with the places
// that use it; the check and the delete are one transaction.
class TfFieldList : public TbasebiaoForm {
    Q_OBJECT
public:
    void DeleteRecord() override;

protected:
    TfFieldList(QWidget *parent, const QString &title, const QString &table, const QString &key,
                const QString &columns, const QList<UsageSite> *usage, int kind, const QString &what);

private:
    const QList<UsageSite> *m_usage;
    int m_kind;
    QString m_what;
};

// A key of two columns carried as one text through the list and the editor.
QString PairKey(const QString &first, const QString &second);
bool SplitPairKey(const QString &key, QString &first, QString &second);
// The two columns (by caption) of the current line of a list; false when there is no such line.
bool CurrentPairOf(TCDGrid *grid, const QString &firstCaption, const QString &secondCaption, QString &first,
                   QString &second);

// The usage lines as one message: "<what> <key> 仍在使用,不能<verb>:" then one line per place.
QString UsageMessage(const QString &what, const QString &key, const QString &verb, const QStringList &lines);

} // namespace basedata
