/*
 * Builds the notes-bill fixture on the bill-form fixture. SetUp seeds currencies and three
 * customers and sets the notes rights, and only then constructs the module main form. The helpers
 * open the notes bill by class name and read a note's header columns and history back from YSPJB
 * and YSPJB_ITEM.
 */
#include "notesfixture.h"
#include "rowbuilders.h"

#include "billformopening.h"
#include "permissions.h"

#include <QApplication>
#include <QSqlQuery>

void NotesBillTest::SetUp()
{
    BillFormTest::SetUp();
    setNoteRights(63);
    db.exec(QStringLiteral("INSERT INTO STBZB(币种名称, 货币符号, 汇率, 本币) VALUES('人民币','RMB',1,1),"
                           " ('美元','USD',7.1,0), ('港币','HKD',0.9123,0)"));
    PartnerBuilder(db).customer("奥布莱恩贸易").code("O'Brien").insert();
    PartnerBuilder(db).customer("张'三五金").code("张'三").insert();
    PartnerBuilder(db).customer("广州利达").code("C001").insert();
    module = std::make_unique<recpay::TfdMainForm>();
}

void NotesBillTest::TearDown()
{
    BillFormTest::TearDown();
    module.reset();
}

recpay::TfdYSPJ *NotesBillTest::openNote(const QString &number)
{
    auto *form = qobject_cast<recpay::TfdYSPJ *>(OpenBillFormByName(QStringLiteral("TfdYSPJ"), number));
    // Queued events run so the opened form finishes its setup first; qobject_cast gives null when
    // the opened widget is not a TfdYSPJ.
    QApplication::processEvents();
    return form;
}

void NotesBillTest::setNoteRights(int rights)
{
    QString permissions = db.params().value(QStringLiteral("quanxian"));
    // The rights are one string with one character per function. The notes bill's slot is index
    // kFunction - 1, and the character's code is the rights value.
    permissions[recpay::TfdYSPJ::kFunction - 1] = QChar(rights);
    db.params().setValue(QStringLiteral("quanxian"), permissions);
}

QString NotesBillTest::stored(const QString &column, const QString &number)
{
    return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM YSPJB WHERE 票据号码=?"), {number});
}

QStringList NotesBillTest::history(const QString &number)
{
    QStringList lines;
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("SELECT 票况, 变动日期, 变动人, 备注 FROM YSPJB_ITEM WHERE 票据号码=? ORDER BY ID"));
    q.addBindValue(number);
    q.exec();
    while (q.next())
        lines << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                     .join(QLatin1Char('|'));
    // Rows come in ID order, so the list follows the order in which history lines were stored.
    return lines;
}
