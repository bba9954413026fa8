/*
 * Tests the lookup combo box whose drop-down is a grid of codes and names. It covers prefix search
 * in the list grid, completion of typed text, new-text, load and drop-down events, popup sizing,
 * item editing, and filling the list through a host service. Most tests use a fixture that shows a
 * 145 by 21 combo with two entries and closes its popup afterwards. The geometry test calls
 * ComputePopupGeometry directly with fixed inputs.
 */
#include "cdbinplacecombogrid.h"
#include "lookupfillservice.h"
#include "fakedialogservice.h"
#include "gridfixture.h"
#include "inplacegrid.h"
#include "inplacegridpopup.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Column 0 gets the codes and column 1 the names; the row count comes from the codes.
void FillCodesAndNames(TInplaceGrid &list, const QStringList &codes, const QStringList &names)
{
    list.SetColCount(2);
    list.SetRowCount(int(codes.size()));
    list.SetColumn(0, codes);
    list.SetColumn(1, names);
}
}  // namespace

struct FindCase {
    const char *text;
    int col;
    int expected;
};

TEST(InplaceGridFindStr, PrefixAndWholeEntryMatching)
{
    TInplaceGrid list;
    FillCodesAndNames(list, {"A01", "B02", "b0", "C03"}, {"螺丝", "螺母", "垫圈", "Bolt"});
    // Matching ignores case and takes the first row whose entry starts with the text, so b finds
    // B02 before b0. A trailing \r\n asks for the whole entry, so B0\r\n finds b0. Empty text, a
    // lone \r\n, a column the list lacks, and text found only inside an entry all give -1.
    const std::vector<FindCase> cases{
        {"a", 0, 0},       {"b", 0, 1},        {"B0\r\n", 0, 2},  {"b02\r\n", 0, 1}, {"c03", 0, 3},
        {"x", 0, -1},      {"", 0, -1},        {"\r\n", 0, -1},   {"螺", 1, 0},      {"螺母", 1, 1},
        {"bo", 1, 3},      {"螺丝", 2, -1},    {"A01", -1, -1},   {"01", 0, -1}};
    for (const FindCase &c : cases)
        EXPECT_EQ(list.FindStr(QString::fromUtf8(c.text), c.col), c.expected) << c.text << " col " << c.col;
    TInplaceGrid empty;
    empty.SetRowCount(0);
    EXPECT_EQ(empty.FindStr(QStringLiteral("a"), 0), -1);
}

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The combo is shown and focused, and pending events are processed, so the key clicks in
        // the tests reach it.
        combo.resize(145, 21);
        FillCodesAndNames(*combo.ListGrid(), {"C01", "C02"}, {"张三", "李四"});
        combo.show();
        combo.setFocus();
        QApplication::processEvents();
    }
    // Closes any popup a test left open.
    void TearDown() override { combo.DropUp(); }

    FakeDialogService dialogs;
    TCDBInplaceGridComboBox combo;
};

// What is typed, whether free text is accepted, and the expected text, selected completion part
// and highlighted row.
struct TypingCase {
    const char *name;
    const char *typed;
    bool canInput;
    const char *text;
    const char *selected;
    int highlighted;
};

class ComboTyping : public ComboTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(ComboTyping, TypedTextIsCompletedFromCodesOrNames)
{
    const TypingCase &tc = GetParam();
    combo.CanInput = tc.canInput;
    TypeTextInto(&combo, QString::fromUtf8(tc.typed));
    EXPECT_EQ(combo.text(), QString::fromUtf8(tc.text));
    EXPECT_EQ(combo.selectedText(), QString::fromUtf8(tc.selected));
    EXPECT_EQ(combo.ItemIndex(), tc.highlighted);
}

// Typing c completes to C01 with the added 01 selected, while a full code or a name selects
// nothing extra. Refused text leaves the editor empty unless CanInput is set. c0x keeps the
// completed case C0 before the free x.
INSTANTIATE_TEST_SUITE_P(
    Combo, ComboTyping,
    ::testing::Values(TypingCase{"code_prefix", "c", false, "C01", "01", 0},
                      TypingCase{"second_code", "c02", false, "C02", "", 1},
                      TypingCase{"chinese_name", "李", false, "李四", "四", 1},
                      TypingCase{"refused", "x", false, "", "", -1},
                      TypingCase{"free_text", "x", true, "x", "", -1},
                      TypingCase{"free_after_match", "c0x", true, "C0x", "", -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComboTest, AutoNewTextRaisesOnSetNewTextOncePerAcceptedCharacter)
{
    combo.AutoNewText = true;
    QStringList seen;
    combo.OnSetNewText = [&](TCDBInplaceGridComboBox *, const QString &text) { seen << text; };
    QTest::keyClicks(&combo, QStringLiteral("c0"));
    // Each accepted character raises the event with the completed text, so c and then 0 both
    // report C01.
    EXPECT_EQ(seen, (QStringList{"C01", "C01"}));
    QTest::keyClick(&combo, Qt::Key_Backspace);  // only moves the selection
    EXPECT_EQ(seen.size(), 2);
    QTest::keyClicks(&combo, QStringLiteral("z"));  // refused
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(ComboTest, SettingANameHighlightsItsEntryAndShowsTheCode)
{
    // A name is found in the names column, but the editor shows the code of that row.
    combo.SetText(QStringLiteral("李四"));
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.text(), QStringLiteral("C02"));
}

TEST_F(ComboTest, SetNewTextKeepsTheNameAndRaisesOneEvent)
{
    combo.AutoNewText = true;
    QStringList seen;
    combo.OnSetNewText = [&](TCDBInplaceGridComboBox *, const QString &text) { seen << text; };
    // Unlike SetText, SetNewText keeps the name as the text.
    combo.SetNewText(QStringLiteral("李四"));
    EXPECT_EQ(combo.text(), QStringLiteral("李四"));
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("李四")});
}

TEST_F(ComboTest, ListKeysMoveTheHighlightWhileClosed)
{
    combo.SetText(QStringLiteral("C02"));
    ASSERT_EQ(combo.ItemIndex(), 1);
    // Up moves the highlight and the text without opening the popup. Down also opens it, and
    // Return closes it keeping the text.
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.text(), QStringLiteral("C01"));
    QTest::keyClick(&combo, Qt::Key_Down);  // opens and moves on
    EXPECT_TRUE(combo.DroppedDown());
    EXPECT_EQ(combo.text(), QStringLiteral("C02"));
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.text(), QStringLiteral("C02"));
}

TEST_F(ComboTest, ShortCutKeyRaisesOnLoadDataOnlyForTheExactCombination)
{
    combo.ShortCutKey = QKeySequence(Qt::Key_F3);
    int loads = 0;
    combo.OnLoadData = [&](TCDBInplaceGridComboBox *) { ++loads; };
    QTest::keyClick(&combo, Qt::Key_F3);
    // The same key with Shift does not count.
    QTest::keyClick(&combo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(loads, 1);
}

TEST_F(ComboTest, DropDownCanBeRefusedAndReportsClosing)
{
    bool allow = false;
    int closed = 0;
    // The handler may veto opening through its flag. Disabling the combo closes an open popup and
    // raises OnDropUp once.
    combo.OnDropDown = [&](TCDBInplaceGridComboBox *, bool &enabled) { enabled = allow; };
    combo.OnDropUp = [&](TCDBInplaceGridComboBox *) { ++closed; };
    combo.DropDown();
    EXPECT_FALSE(combo.DroppedDown());
    allow = true;
    combo.DropDown();
    EXPECT_TRUE(combo.DroppedDown());
    combo.setEnabled(false);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(closed, 1);
}

TEST_F(ComboTest, PopupIsSizedByRowsAndPopupListWidth)
{
    FillCodesAndNames(*combo.ListGrid(), {"C01", "C02", "C03"}, {"a", "b", "c"});
    combo.ListGrid()->SetColWidths(0, 40);
    combo.ListGrid()->SetColWidths(1, 40);
    combo.DropDown();
    const int itemHeight = combo.ItemHeight();
    // The list is three rows high plus 2. The popup keeps the combo's 145 width because the 80 of
    // the columns is narrower, until PopupListWidth sets 300.
    EXPECT_EQ(combo.Popup()->List()->height(), itemHeight * 3 + 2);
    EXPECT_EQ(combo.Popup()->width(), 145);
    combo.DropUp();
    combo.PopupListWidth = 300;
    combo.DropDown();
    EXPECT_EQ(combo.Popup()->width(), 300);
}

TEST_F(ComboTest, ALongListShowsDropDownCountRows)
{
    QStringList codes;
    for (int i = 0; i < 20; ++i)
        codes << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    combo.SetItems(codes);
    combo.DropDown();
    // Twenty entries are capped at eight visible rows, and PageDown moves the highlight to row 8.
    EXPECT_EQ(combo.Popup()->List()->height(), combo.ItemHeight() * 8 + 2);
    QTest::keyClick(&combo, Qt::Key_PageDown);
    EXPECT_EQ(combo.ItemIndex(), 8);
}

TEST_F(ComboTest, AppendItemFillsTheFirstEmptyCellOnly)
{
    // Three rows with two filled: C09 takes the empty third row, and the later appends find no
    // empty cell and are dropped.
    combo.ListGrid()->SetRowCount(3);
    combo.cdbAppendItemText(QStringLiteral("C09"));
    combo.cdbAppendItemText(QStringLiteral("C01"));
    combo.cdbAppendItemText(QStringLiteral("C10"));  // full
    EXPECT_EQ(combo.GetItems(), (QStringList{"C01", "C02", "C09"}));
}

TEST_F(ComboTest, ClearKeepsTheTextWithContainData)
{
    combo.SetText(QStringLiteral("C01"));
    // ContainData keeps the editor text through cdbClearData; without it the text is cleared.
    combo.ContainData = true;
    combo.cdbClearData();
    EXPECT_EQ(combo.text(), QStringLiteral("C01"));
    combo.ContainData = false;
    combo.cdbClearData();
    EXPECT_EQ(combo.text(), QString());
}

TEST_F(ComboTest, SimpleStyleIsRefused)
{
    // csSimple is refused and the style stays csDropDown; the test also checks the class name
    // reported by the meta-object.
    combo.SetStyle(csSimple);
    EXPECT_EQ(combo.Style(), csDropDown);
    EXPECT_STREQ(combo.metaObject()->className(), "TCDBInplaceGridComboBox");
}

// Inputs to the geometry calculation: total width of the list columns, row count, editor width,
// button count, and whether the popup serves a combo box. The last two fields are the expected
// popup size.
struct GeometryCase {
    const char *name;
    int columnsWidth, rows, startWidth, buttons;
    bool combo;
    int width, height;
};

TEST(PopupGeometry, WidthAndHeightFollowListColumnsAndButtons)
{
    // Width is the larger of the editor width and the columns plus 32 (200 + 32 = 232), and at
    // least 75 with two buttons. Height is 18 per row plus 2, then plus 3 for a plain popup, 22
    // with buttons, or 2 for a combo.
    const std::vector<GeometryCase> cases{
        {"narrow_list_takes_editor_width", 50, 8, 145, 0, false, 145, 18 * 8 + 2 + 3},
        {"wide_list_is_sum_plus_32", 200, 3, 145, 0, false, 232, 18 * 3 + 2 + 3},
        {"two_buttons_at_least_75", 10, 2, 20, 2, false, 75, 18 * 2 + 2 + 22},
        {"combo_height_plus_2", 50, 3, 145, 0, true, 145, 18 * 3 + 2 + 2}};
    for (const GeometryCase &c : cases) {
        PopupFitInput in;
        in.columnsWidth = c.columnsWidth;
        in.rows = c.rows;
        in.itemHeight = 18;
        in.startWidth = c.startWidth;
        in.buttons = c.buttons;
        in.comboBox = c.combo;
        in.anchor = QRect(100, 100, 145, 21);
        in.screen = QRect(0, 0, 1400, 900);
        const PopupGeometry g = ComputePopupGeometry(in);
        EXPECT_EQ(g.popup.width(), c.width) << c.name;
        EXPECT_EQ(g.popup.height(), c.height) << c.name;
        // With room below, the popup opens at the anchor's left edge just under it: 100 + 21 =
        // 121.
        EXPECT_EQ(g.position, QPoint(100, 121)) << c.name;
    }
    PopupFitInput corner;
    corner.columnsWidth = 300;
    corner.rows = 8;
    corner.startWidth = 145;
    corner.anchor = QRect(1300, 880, 145, 21);
    corner.screen = QRect(0, 0, 1400, 900);
    const PopupGeometry g = ComputePopupGeometry(corner);
    // In the bottom right corner the popup's right edge lines up with the anchor's, and the popup
    // opens above the anchor.
    EXPECT_EQ(g.position.x(), 1300 + 145 - g.popup.width());
    EXPECT_EQ(g.position.y(), 880 - g.popup.height());
}

namespace {
// Stands in for the host: fills the list of a lookup combo from the statement it is handed.
class FakeFillService : public LookupFillService {
public:
    // Records the class name and text of each request. When the control accepts list cells, it
    // fills a two-by-two list with codes S01 and S02 in column 0 and names in column 1.
    void fillLookup(QObject *control, const QString &text) override
    {
        requests << QString::fromLatin1(control->metaObject()->className()) + u':' + text;
        if (auto *target = dynamic_cast<LookupListTarget *>(control)) {
            target->setListSize(2, 2);
            target->setListCell(0, 0, QStringLiteral("S01"));
            target->setListCell(1, 0, QStringLiteral("北方钢材"));
            target->setListCell(0, 1, QStringLiteral("S02"));
            target->setListCell(1, 1, QStringLiteral("南方五金"));
        }
    }
    QStringList requests;
};
}  // namespace

TEST(ComboInitScript, LoadedPutsTheStoredItemsThenAsksTheHostToFillTheList)
{
    TCDBInplaceGridComboBox combo;
    combo.SetItems({"X"});
    combo.Loaded();  // no service installed: the stored items stay
    EXPECT_EQ(combo.GetItems(), QStringList{QStringLiteral("X")});

    FakeFillService service;
    // The service is global, so it is removed again right after Loaded and no other test sees it.
    LookupFillService::setInstance(&service);
    combo.InitScript = QStringLiteral("SELECT 编码,名称 FROM CGGYSB$$$2");
    combo.Loaded();
    LookupFillService::setInstance(nullptr);
    // Loaded hands the InitScript text to the service, and the filled codes replace the stored X.
    EXPECT_EQ(service.requests, QStringList{QStringLiteral("TCDBInplaceGridComboBox:SELECT 编码,名称 FROM CGGYSB$$$2")});
    EXPECT_EQ(combo.GetItems(), (QStringList{"S01", "S02"}));
    combo.show();
    // The names filled by the service are searched like any others, so typing 南 completes to 南方五金
    // on row 1.
    TypeTextInto(&combo, QStringLiteral("南"));
    EXPECT_EQ(combo.text(), QStringLiteral("南方五金"));
    EXPECT_EQ(combo.ItemIndex(), 1);
}
