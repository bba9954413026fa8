#pragma once

#include <QString>

class Recordset;

// The protocol every data-aware control answers. Forms walk the children of a container and call
// these on each control that implements the interface (qobject_cast / dynamic_cast); a control
// that does not take part keeps the defaults.
class CDBDataAware {
public:
    enum Message {
        CDBSaveData = 1058,
        CDBGetData = 1059,
        CDBAppendItemText = 1060,
        CDBClearData = 1061,
        CDBGetFieldName = 1062,
        CDBGetText = 1063,
        CDBSetText = 1065,
    };

    virtual ~CDBDataAware() = default;

    // Writes the shown value into the record (in edit or insert state) when tag equals the control's
    // Tag and FieldName is set; then fires OnDataSave. False when it failed (the control has shown
    // "Save Data Failed,Code: " + the error).
    virtual bool cdbSaveData(Recordset &record, int tag) { return true; }
    // Shows the record's value when tag equals Tag and FieldName is set; then fires OnDataGet.
    // False when it failed ("Get Data Failed,Code: " + the error shown).
    virtual bool cdbGetData(Recordset &record, int tag) { return true; }
    // Adds an item text (lookup combo only).
    virtual void cdbAppendItemText(const QString &text) {}
    // Clears the shown value unless ContainData.
    virtual void cdbClearData() {}
    virtual QString cdbFieldName() const { return {}; }
    virtual QString cdbText() const { return {}; }
    virtual void cdbSetText(const QString &text) {}
};

#define CDBDataAware_iid "com.vornix.paxmor.CDBDataAware"
#include <QObject>
Q_DECLARE_INTERFACE(CDBDataAware, CDBDataAware_iid)
