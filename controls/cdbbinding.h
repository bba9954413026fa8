#pragma once

#include <QString>
#include <functional>

class Recordset;

// The shared steps of a data-aware control's save and load: the Tag filter, the FieldName and
// open-record checks, and the failure message shown through the dialog service.
namespace CDBBinding {

// Runs write(record) when tag matches and the control takes part; shows
// "Save Data Failed,Code: " + the error and returns false when it throws.
// afterWrite runs once the value moved (the control's OnDataSave).
bool Save(const QString &fieldName, int controlTag, int tag, Recordset &record,
          const std::function<void()> &write, const std::function<void()> &afterWrite);
// The same for a load: "Get Data Failed,Code: " + the error.
bool Get(const QString &fieldName, int controlTag, int tag, Recordset &record,
         const std::function<void()> &read, const std::function<void()> &afterRead);

}  // namespace CDBBinding
