/*
 * Drives the base data settings forms the way an operator would: each test opens a form by its
 * navigation name, types into fields or grid cells and presses actions. It then checks the
 * messages collected by the fixture's dialog service and reads the CONFIG, DJBHRULE, KCB and LOG
 * tables back with SQL. This shows what was stored, what was refused and what reached the session
 * parameters. The local fixture only adds a reader for one CONFIG value.
 */
#include "passwordpolicy.h"
#include "basedatafixture.h"
#include "companysettings.h"
#include "openingstock.h"
#include "cdgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace basedata;

namespace {

class SettingsTest : public BasedataTest {
protected:
    QString ReadValue(const char *key)
    {
        // The key is passed as a bound parameter. The refused-save checks below expect an empty
        // string from this read when the key was never stored.
        return scalar(QStringLiteral("SELECT IDVALUE FROM CONFIG WHERE IDTYPE=?"), {QString::fromLatin1(key)});
    }
};

} // namespace

// The settings are checked, stored in one go and copied into the session at once.
TEST_F(SettingsTest, CompanySettingsAreCheckedStoredAndReachTheSession)
{
    // Seeded values must show when the form opens: 旧名 in the name field and the CKKZ box checked.
    db.exec(QStringLiteral("INSERT INTO CONFIG(IDTYPE,IDVALUE) VALUES('CompanyName','旧名'),('CKKZ','1')"));
    auto *form = qobject_cast<TfSysConfig *>(openFromNavigation(QStringLiteral("sSys")));
    ASSERT_TRUE(form);
    auto *name = qobject_cast<QLineEdit *>(form->field("CompanyName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("旧名"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(form->field("CKKZ"))->isChecked());

    // Each case types a bad value, saves, expects its message and nothing stored under its key,
    // then types a good value. The next case's save can therefore fail only on its own key, so the
    // collected messages come out in case order.
    struct Case { const char *key; const char *bad; const char *message; const char *good; };
    const Case cases[] = {
        {"kjday", "32", "结帐日(0为月末)必须是 0 到 31 的整数", "25"},
        {"kjstartdate", "2026-02-30", "启用日期必须是日期,例如 2026-01-01", "2026-01-01"},
        {"JEDEC", "x", "金额小数位数必须是 0 到 4 的整数", "2"},
        {"PWMINLEN", "3", "密码最短长度(空为6)必须是 4 到 64 的整数", "8"},
    };
    // The apostrophe must reach the database and the session unchanged, as checked below.
    OperatorTypesInto(name, QStringLiteral("华东'机械有限公司"));
    QStringList expected;
    for (const Case &c : cases) {
        OperatorTypesInto(form->field(c.key), QString::fromUtf8(c.bad));
        OperatorPresses(form->aSave);
        expected << QString::fromUtf8(c.message);
        EXPECT_EQ(ReadValue(c.key), QString()) << c.key;
        OperatorTypesInto(form->field(c.key), QString::fromUtf8(c.good));
    }
    auto *allowFinished = qobject_cast<QCheckBox *>(form->field("CG_ALLOW_CP"));
    // Clicking the box toggles it on; the stored value checked below is '1'.
    QTest::mouseClick(allowFinished, Qt::LeftButton, Qt::NoModifier, QPoint(4, allowFinished->height() / 2));
    OperatorPresses(form->aSave);
    expected << QStringLiteral("保存成功");
    EXPECT_EQ(dialogs.infos, expected);
    EXPECT_EQ(ReadValue("CompanyName"), QStringLiteral("华东'机械有限公司"));
    EXPECT_EQ(ReadValue("CG_ALLOW_CP"), QStringLiteral("1"));
    EXPECT_EQ(ReadValue("kjday"), QStringLiteral("25"));
    // The password policy reads the saved PWMINLEN of 8, so the new minimum applies without
    // reopening anything.
    EXPECT_EQ(MinimumPasswordLength(db.pool()), 8);
    // The session keys are lower case, and their values are there right after saving.
    EXPECT_EQ(db.params().value(QStringLiteral("companyname")), QStringLiteral("华东'机械有限公司"));
    EXPECT_EQ(db.params().value(QStringLiteral("kjstartdate")), QStringLiteral("2026-01-01"));
    // Only one CompanyName row exists, so saving replaced the seeded row rather than adding a
    // second one.
    EXPECT_EQ(count(QStringLiteral("CONFIG"), QStringLiteral("IDTYPE='CompanyName'")), 1);
}

// Each rule line shows the next number it gives, as typed and before it is saved; saving stores
// every line.
TEST_F(SettingsTest, NumberingRulesPreviewTheNextNumber)
{
    // The rule inserted below has a two-digit year, a two-digit month and a four-digit serial, so
    // its numbers read SK, then yyMM, then the serial.
    const QString yymm = QDate::currentDate().toString(QStringLiteral("yyMM"));
    // From the check at the end, the columns hold bill name, prefix, year digits and month digits,
    // with 号码位数 the four-digit serial width.
    db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('收款单','SK','2','2','0','4','')"));
    // An existing receipt with serial 0007 makes the preview show the next number, 0008.
    BillBuilder(db, BillKind::Receipt).number(QStringLiteral("SK") + yymm + QStringLiteral("0007")).insert();
    auto *form = qobject_cast<TfDJBHRule *>(openFromNavigation(QStringLiteral("sSetDJRule")));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Grid1->rowCount(), 1);
    EXPECT_EQ(form->Grid1->item(0, TfDJBHRule::ColNext)->text(), QStringLiteral("SK") + yymm + QStringLiteral("0008"));
    // A wider serial shows at once, and a rule for a bill kind of another program starts at 1.
    OperatorTypesInCell(form->Grid1, 0, TfDJBHRule::ColSerial, QStringLiteral("5"));
    // With a five-digit serial the preview restarts at 00001; the existing 0007 no longer counts.
    EXPECT_EQ(form->Grid1->item(0, TfDJBHRule::ColNext)->text(), QStringLiteral("SK") + yymm + QStringLiteral("00001"));
    OperatorPresses(form->aAdd);
    for (const auto &[column, text] : QList<QPair<int, QString>>{{TfDJBHRule::ColBill, QStringLiteral("生产单")},
                                                                {TfDJBHRule::ColPrefix, QStringLiteral("SC")},
                                                                {TfDJBHRule::ColYear, QStringLiteral("4")},
                                                                {TfDJBHRule::ColSerial, QStringLiteral("3")}})
        OperatorTypesInCell(form->Grid1, 1, column, text);
    // The new rule's preview combines prefix SC, a four-digit year and serial 001, with no month
    // part, and counts from 1 because no 生产单 number exists.
    EXPECT_EQ(form->Grid1->item(1, TfDJBHRule::ColNext)->text(),
              QStringLiteral("SC") + QDate::currentDate().toString(QStringLiteral("yyyy")) + QStringLiteral("001"));
    // Nothing was stored by the previews.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 号码位数 FROM DJBHRULE WHERE 单据名称='收款单'")), QStringLiteral("4"));
    OperatorTypesInCell(form->Grid1, 1, TfDJBHRule::ColMonth, QStringLiteral("9"));
    OperatorPresses(form->aSave);
    OperatorTypesInCell(form->Grid1, 1, TfDJBHRule::ColMonth, QStringLiteral("0"));
    OperatorPresses(form->aSave);
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("第2行 月份位数必须是 0 到 4 的整数"), QStringLiteral("保存成功")}));
    // Ordered by prefix, SC sorts before SK. SK225 shows the serial width of 5 was stored only by
    // the save.
    EXPECT_EQ(column(QStringLiteral("SELECT 单据名称 || ':' || 单号前辍 || 年份位数 || 月份位数 || 号码位数 FROM DJBHRULE ORDER BY 单号前辍")),
              (QStringList{QStringLiteral("生产单:SC403"), QStringLiteral("收款单:SK225")}));
}

// Opening stock moves the ledger by the difference to what is on hand, and is logged.
TEST_F(SettingsTest, OpeningStockSetsTheQuantityOnHandThroughTheLedger)
{
    // The warehouse and material must exist before the dialog can accept their names.
    warehouse(QStringLiteral("原材料仓"));
    MaterialBuilder(db, QStringLiteral("A-1")).type(QStringLiteral("原材料")).insert();
    auto *list = qobject_cast<TfQCKCBiao *>(openFromNavigation(QStringLiteral("aSetQCKC")));
    ASSERT_TRUE(list);
    // The handler runs once the add dialog shows modally. The amount is typed with a thousands
    // separator and is stored as 1250.5.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddQCKC *>(dialog);
        ASSERT_TRUE(editor);
        OperatorTypesInto(editor->field(QStringLiteral("仓库名称")), QStringLiteral("原材料仓"));
        OperatorTypesInto(editor->field(QStringLiteral("物料编号")), QStringLiteral("A-1"));
        OperatorTypesInto(editor->field(QStringLiteral("库存数量")), QStringLiteral("1,250.5"));
        key(Qt::Key_F2);
        key(Qt::Key_Escape);
    });
    OperatorPresses(list->aAdd);
    // Casting to text and then to double compares the numeric value, whatever type the column
    // stores it as.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(库存数量 AS TEXT) FROM KCB WHERE 仓库名称='原材料仓' AND 物料编号='A-1'")).toDouble(), 1250.5);
    // Corrected downwards from the list.
    WhenModalShows([&](QWidget *dialog) {
        auto *editor = qobject_cast<TfAddQCKC *>(dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->fieldText(QStringLiteral("库存数量")).toDouble(), 1250.5);
        OperatorTypesInto(editor->field(QStringLiteral("库存数量")), QStringLiteral("1000"));
        key(Qt::Key_F2);
    });
    OperatorClicksLine(list->Grid1, 1);
    OperatorPresses(list->aEdit);
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('|')).toStdString();
    // The correction changed the existing KCB row instead of adding a second one.
    EXPECT_EQ(count(QStringLiteral("KCB")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(库存数量 AS TEXT) FROM KCB")).toDouble(), 1000.0);
    // One log entry per save, the add and the correction.
    EXPECT_EQ(count(QStringLiteral("LOG"), QStringLiteral("动作='期初库存'")), 2);
}
