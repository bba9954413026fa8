// What reaches a report's statement from outside the program: the operator's condition, the grid
// layout file, and who may change the report's format.
#include "reportfixture.h"
#include "reportforms.h"

#include "baobiaobaseclass2.h"
#include "cdgrid.h"
#include "cdgridlayout.h"
#include "conditionparser.h"
#include "functiontag.h"
#include "permissions.h"

#include <QAction>
#include <QDir>

namespace {

using ReportConditions = ReportFixture;

// One row of the condition table: the text given to SetCondition, then either the expected names
// or, when refused is set, the word the refusal message must name; names are ignored for refused
// rows.
struct ConditionCase {
    const char *condition;
    QStringList names;    // the customers the report then shows (sorted)
    const char *refused;  // or the word it is refused at
};

// Takes the list by value and returns it sorted, so the order of the grid's lines does not affect
// the comparisons.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST_F(ReportConditions, ATableOfConditionsAcceptedWithWhatTheyReturnAndRefusedWithTheWord)
{
    // An account row whose password column holds a recognisable marker, so a condition able to
    // read STDLB would bring it into the grid.
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组) VALUES ('管理员', 'pbkdf2-sha256$1$secret-hash', '管理组')"));
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    const QStringList all{QStringLiteral("张'三"), QStringLiteral("李四"), QStringLiteral("王五")};
    // Expected names follow the three fixture customers: 张'三 in 华东 with 100.5, 李四 in 华南 with 50,
    // 王五 in 华东 with 200. BETWEEN includes both ends, so 50 AND 100.5 keeps 李四 and 张'三 but not 王五.
    const ConditionCase cases[] = {
        {"区域 = '华东'", {"张'三", "王五"}, nullptr},
        {"客户名 = '张''三'", {"张'三"}, nullptr},
        {"预收款 > 60 AND 区域 <> '华南'", {"张'三", "王五"}, nullptr},
        {"预收款 BETWEEN 50 AND 100.5", {"张'三", "李四"}, nullptr},
        {"预收款 >= -1.5 AND 预收款 < 200", {"张'三", "李四"}, nullptr},
        {"客户名 LIKE '张%' OR 客户名 like '%五'", {"张'三", "王五"}, nullptr},
        {"区域 IN ('华南', '')", {"李四"}, nullptr},
        {"区域 NOT IN ('华南')", {"张'三", "王五"}, nullptr},
        {"NOT (区域 = '华东') OR 预收款 >= 200", {"李四", "王五"}, nullptr},
        {"客户代码 != 'C002' AND 联系人 IS NOT NULL", {"张'三", "王五"}, nullptr},
        {"1 = 1", all, nullptr},
        {"区域 = '华东'; DELETE FROM LOG", {}, ";"},
        {"1=0 UNION ALL SELECT 用户名,密码,用户组 FROM STDLB", {}, "UNION"},
        {"客户名 = (SELECT 密码 FROM STDLB)", {}, "SELECT"},
        {"pg_sleep(5) IS NULL", {}, "pg_sleep"},
        {"密码 IS NOT NULL", {}, "密码"},
        {"区域 = '华东' -- 注释", {}, "--"},
        {"预收款 > 0 AND", {}, ""},
    };
    for (const ConditionCase &c : cases) {
        dialogs.infos.clear();
        // A known state first, so that a refusal shows as the grid left as it was.
        form->SetCondition(QString());
        form->aRefresh->trigger();
        form->SetCondition(QString::fromUtf8(c.condition));
        form->aRefresh->trigger();
        const QStringList shown = Sorted(gridColumn(form, QStringLiteral("客户名")));
        if (c.refused) {
            // A refusal must raise exactly one info message naming the word, and the grid must
            // still show all three customers from the empty-condition refresh before it.
            EXPECT_EQ(dialogs.infos, QStringList{RefusedConditionMessage(QString::fromUtf8(c.refused))}) << c.condition;
            EXPECT_EQ(shown, Sorted(all)) << c.condition;
        } else {
            EXPECT_TRUE(dialogs.infos.isEmpty()) << c.condition << ": " << dialogs.infos.join('|').toStdString();
            EXPECT_EQ(shown, Sorted(c.names)) << c.condition;
        }
    }
    // The fixture writes four LOG rows; still four after every case shows the refused DELETE never
    // ran and that refreshing adds no log rows.
    EXPECT_EQ(logRows(), 4);
}

TEST_F(ReportConditions, ACraftedLayoutFileCannotPutASubQueryIntoTheStatement)
{
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组) VALUES ('管理员', 'pbkdf2-sha256$1$secret-hash', '管理组')"));
    // Written where the report reads its layout: a column title and a group title that are
    // statements of their own.
    TCDGridLayout layout;
    const QString crafted = QStringLiteral("(SELECT 密码 FROM STDLB LIMIT 1) AS 区域");
    const QString ordered = QStringLiteral("(SELECT COUNT(*) FROM LOG WHERE pg_sleep(5) IS NULL)");
    for (const QString &title : {QStringLiteral("客户名"), crafted, QStringLiteral("预收款"), ordered}) {
        TCDGridLayout::Column column;
        column.title = title;
        // Only the last title is marked as a group, putting the second subquery on the grouping
        // path instead of the column list.
        column.info.Group = title == ordered ? 1 : 0;
        layout.columns.push_back(column);
    }
    layout.validText = QStringLiteral("1111");
    ASSERT_TRUE(WriteGridLayout(QDir(GridLayoutFolder()).filePath(QStringLiteral("fbTestCustomers.grd")), layout));

    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    // Opening must not complain: the crafted titles are dropped without any message.
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join('|').toStdString();
    QStringList titles;
    QStringList texts;
    for (int c = 0; c < form->Grid1->ColCount(); ++c) {
        titles << form->Grid1->Cells(c, 0);
        for (int r = 1; r < form->Grid1->RowCount(); ++r)
            texts << form->Grid1->Cells(c, r);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("客户名"), QStringLiteral("预收款")}));
    EXPECT_FALSE(texts.join('|').contains(QStringLiteral("secret-hash")));
    EXPECT_EQ(Sorted(gridColumn(form, QStringLiteral("客户名"))),
              Sorted({QStringLiteral("张'三"), QStringLiteral("李四"), QStringLiteral("王五")}));
}

TEST_F(ReportConditions, TheReportsFormatFollowsItsOwnRightPrintingThePrintRight)
{
    const struct {
        int rights;
        bool print;
        bool format;
    } cases[] = {{64 | 8, true, false}, {64 | 16, false, true}, {64 | 8 | 16, true, true}};
    for (const auto &c : cases) {
        // Forty characters, each QChar(64); only the character at index 29 varies per case, while
        // the form's tag is set to 30.
        QString rights(40, QChar(64));
        rights[29] = QChar(c.rights);
        db.params().setValue(QStringLiteral("quanxian"), rights);
        auto *form = new TfbTestCustomers;
        SetObjectTag(form, 30);
        // FormCreate is called directly on a form built outside the navigation, so the actions'
        // enabled state is read right after creation under the rights just stored.
        form->FormCreate();
        // Traced from the table: adding 8 enables print and preview, adding 16 enables set-format,
        // and each is independent of the other.
        EXPECT_EQ(form->aPrint->isEnabled(), c.print) << c.rights;
        EXPECT_EQ(form->aPreview->isEnabled(), c.print) << c.rights;
        EXPECT_EQ(form->aSetFormat->isEnabled(), c.format) << c.rights;
        delete form;
    }
}
