/*
 * Tests the helpers that fill combo boxes, string lists, field-name lists and tree widgets from
 * the database through a connection pool. Fill helpers that fail clear their target and show one
 * info message through the dialog service, while ListFieldNames and FillTree throw DbError. The
 * fixture adds three customers to XSKHB, two of them in region 华东, with quotes in their names to
 * check that values are bound rather than spliced into SQL.
 */
#include "dberror.h"
#include "rowbuilders.h"
#include "fakedialogservice.h"
#include "listfill.h"
#include "testdatabase.h"

#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class ListFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each builder inserts one XSKHB row with the given customer name and region.
        for (const auto &[name, region] : {std::pair{"O'Brien", "华东"}, {"张'三", "华南"}, {"李四", "华东"}})
            PartnerBuilder(t).customer(QString::fromUtf8(name)).region(QString::fromUtf8(region)).insert();
    }
    TestDatabase t;
    FakeDialogService dialogs;
};

QStringList Items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

} // namespace

TEST_F(ListFill, ComboFromTableListsEveryRowOrOneOfEachGroup)
{
    QComboBox box;
    box.addItem(QStringLiteral("旧"));
    // Mode 0 lists every row, three here, and replaces the old item; mode 1 lists each region
    // once.
    FillComboFromTable(t.pool(), &box, QStringLiteral("XSKHB"), QStringLiteral("区域"), 0);
    EXPECT_EQ(Items(box).size(), 3);
    FillComboFromTable(t.pool(), &box, QStringLiteral("XSKHB"), QStringLiteral("区域"), 1);
    EXPECT_EQ(Items(box), (QStringList{QStringLiteral("华东"), QStringLiteral("华南")}));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A failing read empties the box and shows one info that adds the database's own text to the
    // prefix.
    FillComboFromTable(t.pool(), &box, QStringLiteral("NOSUCHTABLE"), QStringLiteral("区域"), 1);
    EXPECT_EQ(box.count(), 0);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("读数据失败,提示:"))) << dialogs.infos[0].toStdString();
    EXPECT_GT(dialogs.infos[0].size(), QStringLiteral("读数据失败,提示:").size());
}

TEST_F(ListFill, ListsFromAQueryBindTheirValues)
{
    QStringList list{QStringLiteral("旧")};
    // The values bind to the placeholders, so the quoted names need no escaping; the named field
    // is taken from a two-column result and the old entry is replaced.
    FillListFromField(t.pool(), list, QStringLiteral("客户名"),
                      QStringLiteral("SELECT 区域,客户名 FROM XSKHB WHERE 客户名 IN (?,?) ORDER BY 客户名"),
                      {QStringLiteral("O'Brien"), QStringLiteral("张'三")});
    EXPECT_EQ(list, (QStringList{QStringLiteral("O'Brien"), QStringLiteral("张'三")}));
    FillListFromQuery(t.pool(), list, QStringLiteral("SELECT 区域 FROM XSKHB WHERE 客户名=?"), {QStringLiteral("张'三")});
    EXPECT_EQ(list, QStringList{QStringLiteral("华南")});
    EXPECT_TRUE(dialogs.messages.isEmpty());

    struct Case {
        const char *field;
        const char *sql;
    } failures[] = {{"客户名", "SELECT 客户名 FROM NOSUCHTABLE"}, {"NOSUCHFIELD", "SELECT 客户名 FROM XSKHB"}};
    for (const Case &c : failures) {
        SCOPED_TRACE(c.sql);
        dialogs.infos.clear();
        FillListFromField(t.pool(), list, QString::fromUtf8(c.field), QString::fromUtf8(c.sql));
        EXPECT_TRUE(list.isEmpty());
        ASSERT_EQ(dialogs.infos.size(), 1);
        EXPECT_TRUE(dialogs.infos[0].startsWith(QStringLiteral("读数据失败.提示:")));
    }
}

TEST_F(ListFill, FieldNamesComeInColumnOrderWithTypesAndFailuresPropagate)
{
    t.exec(QStringLiteral("CREATE TABLE T_COLS(编号 INTEGER, 名称 TEXT, 金额 NUMERIC, 日期 TIMESTAMP)"));
    QStringList names{QStringLiteral("旧")};
    QList<QMetaType> types;
    // The types argument is optional; names are replaced, in column order.
    ListFieldNames(t.pool(), QStringLiteral("T_COLS"), names, &types);
    EXPECT_EQ(names, (QStringList{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("金额"),
                                  QStringLiteral("日期")}));
    ASSERT_EQ(types.size(), 4);
    EXPECT_EQ(types[1].id(), QMetaType::QString);
    EXPECT_NE(types[0].id(), QMetaType::QString);
    // Unlike the fill helpers, a missing table here throws DbError instead of showing a message.
    EXPECT_THROW(ListFieldNames(t.pool(), QStringLiteral("NOSUCHTABLE"), names), DbError);
    EXPECT_EQ(t.pool().at(0)->tag, 0);  // released also when it fails
}

TEST_F(ListFill, TreeShowsGroupsWithTheirMembersAndSurvivesACycle)
{
    // A null group stores NULL and "" an empty string; both kinds of user show at the top.
    const auto user = [this](const char *name, const char *group) {
        t.exec(QStringLiteral("INSERT INTO STDLB(用户名,用户组) VALUES(?,?)"),
               {QString::fromUtf8(name), group ? QVariant(QString::fromUtf8(group)) : QVariant()});
    };
    user("财务部", nullptr);
    user("销售'部", "");
    user("王会计", "财务部");
    user("O'Neil", "销售'部");
    user("李出纳", "财务部");
    // A broken pair that names each other as group: reached through 李出纳, it must not loop.
    user("甲", "李出纳");
    user("乙", "甲");
    // After both updates 李出纳's group is 乙, 甲's is 李出纳 and 乙's stays 甲, so the three form a loop.
    t.exec(QStringLiteral("UPDATE STDLB SET 用户组=? WHERE 用户名=?"), {QStringLiteral("乙"), QStringLiteral("李出纳")});
    t.exec(QStringLiteral("UPDATE STDLB SET 用户组=? WHERE 用户名=?"), {QStringLiteral("李出纳"), QStringLiteral("甲")});

    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("全部用户")});
    // %s takes the group condition; an empty start value selects the users with no group.
    FillTree(t.pool(), &tree, root, QStringLiteral("SELECT 用户名 FROM STDLB WHERE %s ORDER BY 用户名"), QString(),
             QStringLiteral("用户名"), QStringLiteral("用户组"));

    QStringList top;
    for (int i = 0; i < root->childCount(); ++i)
        top << root->child(i)->text(0);
    EXPECT_EQ(top, (QStringList{QStringLiteral("财务部"), QStringLiteral("销售'部")}));
    QTreeWidgetItem *finance = root->child(0);
    ASSERT_EQ(finance->childCount(), 1);  // 李出纳 left the group; 王会计 stays
    EXPECT_EQ(finance->child(0)->text(0), QStringLiteral("王会计"));
    // UserRole holds 1 on the group item and 0 on its member.
    EXPECT_EQ(finance->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(finance->child(0)->data(0, Qt::UserRole).toInt(), 0);
    ASSERT_EQ(root->child(1)->childCount(), 1);
    EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("O'Neil"));

    // The cycle, filled from one of its members, stops where it meets itself.
    QTreeWidget cycle;
    // Starting from 甲: 乙 has 甲 as group, then 李出纳 under 乙, then 甲 again, which is already on the
    // path and gets no children.
    FillTree(t.pool(), &cycle, nullptr, QStringLiteral("SELECT 用户名 FROM STDLB WHERE %s"), QStringLiteral("甲"),
             QStringLiteral("用户名"), QStringLiteral("用户组"));
    ASSERT_EQ(cycle.topLevelItemCount(), 1);
    QTreeWidgetItem *node = cycle.topLevelItem(0);
    EXPECT_EQ(node->text(0), QStringLiteral("乙"));
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(0), QStringLiteral("李出纳"));
    ASSERT_EQ(node->child(0)->childCount(), 1);
    EXPECT_EQ(node->child(0)->child(0)->text(0), QStringLiteral("甲"));
    EXPECT_EQ(node->child(0)->child(0)->childCount(), 0);

    // A missing table throws DbError.
    EXPECT_THROW(FillTree(t.pool(), &cycle, nullptr, QStringLiteral("SELECT 用户名 FROM NOSUCH WHERE %s"), QString(),
                          QStringLiteral("用户名"), QStringLiteral("用户组")),
                 DbError);
}
