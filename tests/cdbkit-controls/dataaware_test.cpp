/*
 * Checks the data-aware controls against a SQLite table through a Recordset. A save test opens a
 * row with editRow, calls cdbSaveData on each control, posts, and reads the column back with
 * stored. A load test opens the row with readRow and calls cdbGetData. The tests also cover
 * clearing, the Tag filter, and failures, which are reported through FakeDialogService's info
 * messages.
 */
#include "cdbcheckbox.h"
#include "cdbcustomedit.h"
#include "cdbdatetimepicker.h"
#include "cdblabel.h"
#include "cdblimitimage.h"
#include "fakedialogservice.h"
#include "recordset.h"
#include "sqldialect.h"
#include "testdatabase.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A table of every kind of column the controls write, and a record set editing one row of it.
class DataAwareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE 测试单 (单号 TEXT PRIMARY KEY, 名称 TEXT, 金额 NUMERIC, 审核 TEXT, "
                               "日期 TEXT, 备注 TEXT, 图片 BLOB)"));
        // The record set shares the fixture database's connection and the dialect of its pool, so
        // stored sees what post writes.
        record = std::make_unique<Recordset>(db.db(), &db.pool().dialect());
    }

    // Opens the row with that number for editing (a new row when there is none).
    Recordset &editRow(const QString &number)
    {
        // When no row has that key the record set enters the Insert state, and the key must be set
        // before posting.
        record->openTable(QStringLiteral("测试单"), QStringLiteral("单号=?"), {number});
        record->edit();
        if (record->state() == Recordset::Insert)
            record->setValue(QStringLiteral("单号"), number);
        return *record;
    }

    Recordset &readRow(const QString &number)
    {
        record->openTable(QStringLiteral("测试单"), QStringLiteral("单号=?"), {number});
        return *record;
    }

    QString stored(const QString &column, const QString &number)
    {
        // The column name is spliced into the SQL text while the key is bound as a parameter.
        return db.scalar(QStringLiteral("SELECT %1 FROM 测试单 WHERE 单号=?").arg(column), {number});
    }

    TestDatabase db;
    FakeDialogService dialogs;
    std::unique_ptr<Recordset> record;
};

struct EditCase {
    const char *shown;
    bool numeric;
    const char *column;
    const char *expected;
};

TEST_F(DataAwareTest, EditStoresTextTrimmedOrNumericWithoutCommas)
{
    // A numeric edit drops the commas but keeps the surrounding spaces. A text edit trims the
    // spaces and keeps the commas and the quote as typed. Each case writes a new row E1, E2, and
    // so on.
    const EditCase cases[] = {
        {"1,234.50", true, "备注", "1234.50"},
        {" 1,234.50 ", true, "备注", " 1234.50 "},
        {"  张'三  ", false, "名称", "张'三"},
        {"1,234.50", false, "备注", "1,234.50"},
    };
    int n = 0;
    for (const EditCase &c : cases) {
        const QString number = QStringLiteral("E%1").arg(++n);
        TCDBEdit edit;
        edit.FieldName = QString::fromUtf8(c.column);
        edit.Numeric = c.numeric;
        edit.setText(QString::fromUtf8(c.shown));
        int fired = 0;
        // OnDataSave must fire once per successful save, with the edit itself as sender.
        QObject::connect(&edit, &TCDBEdit::OnDataSave, &edit, [&](QObject *sender, Recordset &) {
            EXPECT_EQ(sender, &edit);
            ++fired;
        });
        ASSERT_TRUE(edit.cdbSaveData(editRow(number), 0));
        record->post();
        EXPECT_EQ(stored(QString::fromUtf8(c.column), number), QString::fromUtf8(c.expected)) << c.shown;
        EXPECT_EQ(fired, 1);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DataAwareTest, ControlWithOtherTagIgnoresSaveWithTagZero)
{
    TCDBEdit edit;
    edit.FieldName = QStringLiteral("名称");
    // With Tag 5, a save with tag 0 still succeeds but writes nothing and raises no OnDataSave, so
    // "原值" stays. Tag 5 then writes the text.
    edit.Tag = 5;
    edit.setText(QStringLiteral("不该写入"));
    bool fired = false;
    QObject::connect(&edit, &TCDBEdit::OnDataSave, &edit, [&] { fired = true; });
    Recordset &rec = editRow(QStringLiteral("T5"));
    rec.setValue(QStringLiteral("名称"), QStringLiteral("原值"));
    ASSERT_TRUE(edit.cdbSaveData(rec, 0));
    rec.post();
    EXPECT_EQ(stored(QStringLiteral("名称"), QStringLiteral("T5")), QStringLiteral("原值"));
    EXPECT_FALSE(fired);
    ASSERT_TRUE(edit.cdbSaveData(editRow(QStringLiteral("T5")), 5));
    record->post();
    EXPECT_EQ(stored(QStringLiteral("名称"), QStringLiteral("T5")), QStringLiteral("不该写入"));
}

TEST_F(DataAwareTest, EveryControlRoundTripsItsValueThroughTheTable)
{
    TCDBEdit name;
    name.FieldName = QStringLiteral("名称");
    name.setText(QStringLiteral("O'Brien"));
    TCDBMemo memo;
    memo.FieldName = QStringLiteral("备注");
    memo.setPlainText(QStringLiteral("第一行\n第二行"));
    TCDBCheckBox audit;
    audit.FieldName = QStringLiteral("审核");
    audit.setChecked(true);
    TCDBDateTimePicker date;
    date.FieldName = QStringLiteral("日期");
    date.SetDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    TCDBLimitImage picture;
    picture.FieldName = QStringLiteral("图片");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.SetPicture(image);

    // The five controls write into one new row before a single post. The checkbox stores "1" and
    // the date is stored as "2026-12-01 00:00:00".
    Recordset &rec = editRow(QStringLiteral("R1"));
    for (CDBDataAware *c : std::initializer_list<CDBDataAware *>{&name, &memo, &audit, &date, &picture})
        ASSERT_TRUE(c->cdbSaveData(rec, 0));
    rec.post();
    EXPECT_EQ(stored(QStringLiteral("审核"), QStringLiteral("R1")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("日期"), QStringLiteral("R1")), QStringLiteral("2026-12-01 00:00:00"));

    TCDBEdit name2;
    name2.FieldName = QStringLiteral("名称");
    TCDBMemo memo2;
    memo2.FieldName = QStringLiteral("备注");
    TCDBCheckBox audit2;
    audit2.FieldName = QStringLiteral("审核");
    TCDBDateTimePicker date2;
    date2.FieldName = QStringLiteral("日期");
    TCDBLimitImage picture2;
    picture2.FieldName = QStringLiteral("图片");
    TCDBLabel label;
    label.FieldName = QStringLiteral("名称");
    // Fresh controls, plus a label bound to the name column, load the same row back.
    Recordset &read = readRow(QStringLiteral("R1"));
    for (CDBDataAware *c : std::initializer_list<CDBDataAware *>{&name2, &memo2, &audit2, &date2, &picture2, &label})
        ASSERT_TRUE(c->cdbGetData(read, 0));
    EXPECT_EQ(name2.text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(memo2.toPlainText(), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(audit2.isChecked());
    EXPECT_EQ(date2.Date(), QDate(2026, 12, 1));
    EXPECT_EQ(picture2.Picture().size(), QSize(4, 3));
    EXPECT_EQ(label.Caption(), QStringLiteral("O'Brien"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DataAwareTest, AuditCheckBoxIsCheckedExactlyWhenColumnHoldsOne)
{
    // Only "1" checks the box. Each box starts in the opposite state, so every case shows that the
    // load changed it.
    const std::pair<const char *, bool> cases[] = {{"1", true}, {"", false}, {"0", false}, {"2", false}};
    int n = 0;
    for (const auto &[value, checked] : cases) {
        const QString number = QStringLiteral("A%1").arg(++n);
        db.exec(QStringLiteral("INSERT INTO 测试单(单号, 审核) VALUES(?, ?)"), {number, QString::fromUtf8(value)});
        TCDBCheckBox box;
        box.FieldName = QStringLiteral("审核");
        box.setChecked(!checked);
        ASSERT_TRUE(box.cdbGetData(readRow(number), 0));
        EXPECT_EQ(box.isChecked(), checked) << value;
    }
}

TEST_F(DataAwareTest, ClearKeepsValuesOfControlsThatContainData)
{
    // ContainData keeps the label's caption through a clear. The other label and the edit are
    // emptied, and the checkbox returns to DefaultChecked.
    TCDBLabel creator;
    creator.ContainData = true;
    creator.SetCaption(QStringLiteral("张三"));
    TCDBLabel status;
    status.SetCaption(QStringLiteral("已审核"));
    TCDBEdit edit;
    edit.setText(QStringLiteral("x"));
    TCDBCheckBox box;
    box.DefaultChecked = true;
    box.setChecked(false);
    for (CDBDataAware *c : std::initializer_list<CDBDataAware *>{&creator, &status, &edit, &box})
        c->cdbClearData();
    EXPECT_EQ(creator.Caption(), QStringLiteral("张三"));
    EXPECT_TRUE(status.Caption().isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(box.isChecked());
}

TEST_F(DataAwareTest, FailuresAreShownWithTheProtocolPrefixAndReported)
{
    TCDBEdit edit;
    // An unknown column makes both save and load return false, each with one info message carrying
    // its own prefix.
    edit.FieldName = QStringLiteral("没有这列");
    edit.setText(QStringLiteral("x"));
    EXPECT_FALSE(edit.cdbSaveData(editRow(QStringLiteral("F1")), 0));
    EXPECT_FALSE(edit.cdbGetData(readRow(QStringLiteral("F1")), 0));
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("Save Data Failed,Code: ")));
    EXPECT_TRUE(dialogs.infos[1].startsWith(QStringLiteral("Get Data Failed,Code: ")));

    // A date text that does not parse and a two-byte blob make both loads fail with a message
    // each. The picker keeps its earlier value.
    db.exec(QStringLiteral("INSERT INTO 测试单(单号, 日期, 图片) VALUES('F2', '下周', ?)"), {QByteArray("\x01\x02", 2)});
    TCDBDateTimePicker date;
    date.FieldName = QStringLiteral("日期");
    const QDateTime before = date.DateTime();
    EXPECT_FALSE(date.cdbGetData(readRow(QStringLiteral("F2")), 0));
    EXPECT_EQ(date.DateTime(), before);
    TCDBLimitImage picture;
    picture.FieldName = QStringLiteral("图片");
    EXPECT_FALSE(picture.cdbGetData(readRow(QStringLiteral("F2")), 0));
    EXPECT_EQ(dialogs.infos.size(), 4);
}

TEST_F(DataAwareTest, ControlWithoutFieldNameTakesNoPart)
{
    TCDBEdit edit;
    edit.setText(QStringLiteral("x"));
    // A control with no field name returns true from a save but writes nothing and shows no
    // message.
    EXPECT_TRUE(edit.cdbFieldName().isEmpty());
    Recordset &rec = editRow(QStringLiteral("N1"));
    EXPECT_TRUE(edit.cdbSaveData(rec, 0));
    rec.post();
    EXPECT_TRUE(stored(QStringLiteral("名称"), QStringLiteral("N1")).isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(DateTimePickerText, IsNeverEmptyAndFollowsTheKind)
{
    TCDBDateTimePicker picker;
    picker.SetDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // The date kind gives the ISO date only, and dtkTime gives the time only.
    EXPECT_EQ(picker.cdbText(), QStringLiteral("2026-03-04"));
    picker.SetKind(TCDBDateTimePicker::dtkTime);
    EXPECT_EQ(picker.cdbText(), QStringLiteral("05:06:07"));
}

}  // namespace
