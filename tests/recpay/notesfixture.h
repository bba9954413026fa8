#pragma once

#include "billfixture.h"
#include "recpaymainform.h"
#include "yingshoupiaoji.h"

#include <memory>

// The bill-form fixture with the receivables module's main form built on it (which registers the
// notes bill under its class name), an operator with every right on the notes bill, three
// currencies (RMB, USD 7.1, HKD 0.9123) and customers whose codes carry quotes.
class NotesBillTest : public BillFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the notes bill by class name, as the module action and the notes list do.
    recpay::TfdYSPJ *openNote(const QString &number = {});
    void setNoteRights(int rights);

    // A header column of a stored note.
    QString stored(const QString &column, const QString &number);
    // The stored history of a note, one "票况|变动日期|变动人|备注" text per line in line order.
    QStringList history(const QString &number);

    std::unique_ptr<recpay::TfdMainForm> module;
};
