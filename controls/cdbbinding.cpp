/*
 * Save and Get differ only in the message prefix they pass to Run, so every data-aware control
 * shares one tag filter, one set of checks on FieldName and the open record, and one way of
 * reporting failures.
 */
#include "cdbbinding.h"

#include "dberror.h"
#include "dialogservice.h"
#include "recordset.h"

#include <exception>

namespace {

bool Run(const QString &prefix, const QString &fieldName, int controlTag, int tag, Recordset &record,
         const std::function<void()> &move, const std::function<void()> &after)
{
    // A different tag is not a failure: the control sits out this pass, so it returns true and
    // neither callback runs.
    if (tag != controlTag)
        return true;
    try {
        // An empty FieldName or a closed record skips the move, but the code still reaches after,
        // so the signal fires although no value moved.
        if (!fieldName.isEmpty() && record.isOpen())
            move();
    } catch (const DbError &e) {
        ShowInfo(prefix + e.message());
        return false;
    } catch (const ConversionError &e) {
        ShowInfo(prefix + e.message());
        return false;
    } catch (const std::exception &e) {
        ShowInfo(prefix + QString::fromUtf8(e.what()));
        return false;
    }
    // after runs outside the try, so an exception it throws is not caught here.
    if (after)
        after();
    return true;
}

}  // namespace

namespace CDBBinding {

bool Save(const QString &fieldName, int controlTag, int tag, Recordset &record,
          const std::function<void()> &write, const std::function<void()> &afterWrite)
{
    return Run(QStringLiteral("Save Data Failed,Code: "), fieldName, controlTag, tag, record, write, afterWrite);
}

bool Get(const QString &fieldName, int controlTag, int tag, Recordset &record,
         const std::function<void()> &read, const std::function<void()> &afterRead)
{
    return Run(QStringLiteral("Get Data Failed,Code: "), fieldName, controlTag, tag, record, read, afterRead);
}

}  // namespace CDBBinding
