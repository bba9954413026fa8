/*
 * Drives a test bill form and its BillAttachPart through tool-bar actions, keys, mouse clicks and
 * the list's popup menu. It then checks the BILL_ATTACH_B rows, the attachment list and the bottom
 * panel together. Rows are keyed by bill name, bill number and attachment name. The tests cover
 * attaching, replacing, renaming and deleting, attachments following a renumbered or deleted bill,
 * and refusals on new, modified, audited or non-modifiable bills. File names and answers are
 * queued on the fixture's dialogs before each step, and the questions, messages and opened files
 * are read back afterwards.
 */
#include "billattachpart.h"
#include "billpartfixture.h"
#include "attachtemp.h"
#include "permissions.h"
#include "connectionwatch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns "<missing>" for a file that cannot be opened, so a failed check shows that instead of an
// empty array.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class BillAttachTest : public BillPartTest {
protected:
    // The stored bill TD001 opened in the form.
    TfdTestBill *openStored()
    {
        storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("螺丝")});
        TfdTestBill *form = openBill(QStringLiteral("TD001"));
        EXPECT_TRUE(form);
        // StoredNumber being TD001 shows that the form loaded the stored bill rather than starting
        // a new one.
        EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD001"));
        return form;
    }
    // The attachment part of the form, found by its type.
    BillAttachPart *part(TfdCustomBaseClass *form) { return form->FindPart<BillAttachPart>(); }
    // Attaches a file through the tool-bar action and the file dialog.
    void attach(TfdCustomBaseClass *form, const QString &path)
    {
        // The file name is queued before the press, and the action's file dialog takes it from the
        // queue. An action that refuses leaves it there, which later tests count.
        dialogs.fileNames.enqueue(path);
        press(form, form->aAddAttach);
    }
    void storeAttachment(const QString &number, const QString &name, const QByteArray &data)
    {
        // Every stored row uses the bill name 測试单 and the path C:/docs; the bytes go in as a bound
        // value.
        db.exec(QStringLiteral("INSERT INTO BILL_ATTACH_B(BILLNAME, BILLNO, ATTACHNAME, PATH, DATA) VALUES(?,?,?,?,?)"),
                {QStringLiteral("测试单"), number, name, QStringLiteral("C:/docs"), data});
    }
    QByteArray storedData(const QString &name)
    {
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("SELECT DATA FROM BILL_ATTACH_B WHERE BILLNAME=? AND BILLNO=? AND ATTACHNAME=?"));
        q.addBindValue(QStringLiteral("测试单"));
        q.addBindValue(QStringLiteral("TD001"));
        q.addBindValue(name);
        q.exec();
        // "<no row>" tells a missing row apart from empty data.
        return q.next() ? q.value(0).toByteArray() : QByteArray("<no row>");
    }
    QStringList storedNames()
    {
        QStringList names;
        QSqlQuery q(db.db());
        // Sorted by name, so comparisons do not depend on the order of insertion.
        q.exec(QStringLiteral("SELECT ATTACHNAME FROM BILL_ATTACH_B ORDER BY ATTACHNAME"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    // Clicks the list item of that name (selecting it alone, the list takes the focus).
    void clickItem(TfdCustomBaseClass *form, const QString &name)
    {
        QListWidget *list = part(form)->listAttach();
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Clicks the middle of the item's rectangle in the viewport; processEvents lets selection
        // and focus settle before the next step.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found[0]).center());
        QApplication::processEvents();
    }
    void doubleClickItem(TfdCustomBaseClass *form, const QString &name)
    {
        QListWidget *list = part(form)->listAttach();
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QPoint at = list->visualItemRect(found[0]).center();
        // The double click follows a single click on the same point, as an operator's does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the focus widget, so whichever widget the previous step focused receives
        // them.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
};

TEST_F(BillAttachTest, OperatorAttachesReplacesOpensSavesAndDeletesAFile)
{
    TfdTestBill *form = openStored();
    ASSERT_TRUE(form && part(form));
    // With no attachments, the panel starts hidden.
    EXPECT_FALSE(form->bottomAttach->isVisible());

    // A quote in the name travels as a value.
    const QString name = QStringLiteral("报价 O'Brien.doc");
    // 13 bytes with a NUL in the middle, so the data has to be kept as bytes and not as a C
    // string.
    const QString source = sourceFile(name, QByteArray("first\0version", 13));
    attach(form, source);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(storedNames(), QStringList{name});
    EXPECT_EQ(storedData(name), QByteArray("first\0version", 13));
    // PATH records the folder the file came from.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PATH FROM BILL_ATTACH_B")), QFileInfo(source).absolutePath());
    EXPECT_TRUE(form->bottomAttach->isVisible());
    ASSERT_EQ(part(form)->Names(), QStringList{name});
    // The item carries an icon.
    EXPECT_FALSE(part(form)->listAttach()->item(0)->icon().isNull());

    // The same name again: No keeps the stored bytes, Yes replaces them without a second item.
    sourceFile(name, "second");
    // Nothing is queued for the question this raises, and the check below shows the old bytes
    // kept.
    attach(form, source);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("已经存在此附加文档,更新吗?")});
    EXPECT_EQ(storedData(name), QByteArray("first\0version", 13));
    dialogs.answers.enqueue(DialogService::Yes);
    attach(form, source);
    // Yes replaced the data, and Names() still holds a single item.
    EXPECT_EQ(storedData(name), QByteArray("second"));
    EXPECT_EQ(part(form)->Names(), QStringList{name});

    // Double-click: a copy in the operator's private folder opened with the desktop's program.
    doubleClickItem(form, name);
    // The copy carries the attachment's name inside OpenedCopiesFolder().
    const QString copy = QDir(part(form)->OpenedCopiesFolder()).filePath(name);
    EXPECT_EQ(dialogs.opened, QStringList{copy});
    EXPECT_EQ(ReadAll(copy), QByteArray("second"));

    // Ctrl+S in the list saves the selected attachment into a folder (and not the bill).
    QTemporaryDir target;
    clickItem(form, name);
    dialogs.fileNames.enqueue(target.path());
    // After the click the list has the focus, so Ctrl+S goes to the list and saves the attachment
    // into the queued folder.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(QDir(target.path()).filePath(name)), QByteArray("second"));

    // Delete asks; No keeps it, Yes removes the row, the item and the panel.
    clickItem(form, name);
    // With no answer queued, the delete is not carried out.
    key(Qt::Key_Delete);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("确认删除附加文档吗?"));
    EXPECT_EQ(storedNames(), QStringList{name});
    dialogs.answers.enqueue(DialogService::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(storedNames(), QStringList());
    EXPECT_EQ(part(form)->Names(), QStringList());
    EXPECT_FALSE(form->bottomAttach->isVisible());
    // No failure text appeared among the messages.
    EXPECT_FALSE(dialogs.messages.contains(QStringLiteral("执行失败,代码:")));
}

TEST_F(BillAttachTest, AttachingIsRefusedUntilTheBillIsStoredAndUnchanged)
{
    const QString source = sourceFile(QStringLiteral("a.txt"), "x");
    // openBill() without a number gives a new, unsaved bill.
    TfdTestBill *fresh = openBill();
    ASSERT_TRUE(fresh);
    attach(fresh, source);
    // A new bill is refused before the file dialog is shown.
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("新增状态,请将单据保存后,再附加文档")});
    closeForm(fresh);

    TfdTestBill *form = openStored();
    // Typing into Customer modifies the stored bill, so attaching then asks for a save first.
    typeInto(form->Customer, QStringLiteral("乙"));
    ASSERT_TRUE(form->IsModified());
    dialogs.plain.clear();
    attach(form, source);
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("请先单据数据保存")});
    // Neither refusal wrote a row.
    EXPECT_EQ(count(QStringLiteral("BILL_ATTACH_B")), 0);
    // The file dialog was never asked: the queued answer is still there.
    EXPECT_EQ(dialogs.fileNames.size(), 2);
}

TEST_F(BillAttachTest, TheListFollowsTheLoadedBill)
{
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("螺母")});
    storeAttachment(QStringLiteral("TD002"), QStringLiteral("图纸.pdf"), "pdf");
    storeAttachment(QStringLiteral("TD002"), QStringLiteral("合同.doc"), "doc");
    TfdTestBill *form = openStored();
    // TD001 has no attachments; those of TD002 appear only once TD002 is loaded.
    EXPECT_EQ(part(form)->Names(), QStringList());
    EXPECT_FALSE(form->bottomAttach->isVisible());

    form->OpenBillNumber(QStringLiteral("TD002"));
    QApplication::processEvents();
    // Expected in name order, although 合同.doc was stored second.
    EXPECT_EQ(part(form)->Names(), (QStringList{QStringLiteral("合同.doc"), QStringLiteral("图纸.pdf")}));
    EXPECT_TRUE(form->bottomAttach->isVisible());

    // A double-click on the title hides and shows the panel.
    QTest::mouseDClick(form->Label13, Qt::LeftButton);
    EXPECT_FALSE(form->bottomAttach->isVisible());
    QTest::mouseDClick(form->Label13, Qt::LeftButton);
    EXPECT_TRUE(form->bottomAttach->isVisible());

    // A new bill clears the list and hides the panel.
    press(form, form->aNew);
    EXPECT_EQ(part(form)->Names(), QStringList());
    EXPECT_FALSE(form->bottomAttach->isVisible());
}

TEST_F(BillAttachTest, StoredNamesCannotLeaveTheTemporaryFolder)
{
    // The names contain parent steps, backslashes, a bare "..", an absolute path, and characters
    // Windows forbids in file names.
    const QStringList names = {QStringLiteral("../../x"), QStringLiteral("..\\..\\y.txt"), QStringLiteral(".."),
                               QStringLiteral("/etc/passwd"), QStringLiteral("c:evil\"<>|?*.txt")};
    for (const QString &name : names)
        storeAttachment(QStringLiteral("TD001"), name, name.toUtf8());
    TfdTestBill *form = openStored();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        dialogs.opened.clear();
        doubleClickItem(form, name);
        ASSERT_EQ(dialogs.opened.size(), 1);
        const QFileInfo copy(dialogs.opened[0]);
        // Whatever the name, the copy lies directly in the opened-copies folder.
        EXPECT_EQ(QDir::cleanPath(copy.absolutePath()), QDir::cleanPath(part(form)->OpenedCopiesFolder()));
        EXPECT_EQ(ReadAll(copy.absoluteFilePath()), name.toUtf8());
    }
    // The parent steps in the names put no file in or beside the home folder.
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("../x"))));
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("x"))));
    EXPECT_EQ(dialogs.messages, QStringList());

    // Save as (the list's popup item) keeps to the chosen folder the same way.
    QTemporaryDir target;
    const QString folder = QDir(target.path()).filePath(QStringLiteral("sub"));
    QDir().mkpath(folder);
    clickItem(form, QStringLiteral("../../x"));
    dialogs.fileNames.enqueue(folder);
    part(form)->popupMenu()->popup(part(form)->listAttach()->mapToGlobal(QPoint(5, 5)));
    QApplication::processEvents();
    clickMenuItem(part(form)->popupMenu(), QStringLiteral("另存"));
    // In the chosen folder the name becomes ".._.._x": the slashes become underscores and nothing
    // lands above sub.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".._.._x")});
    EXPECT_FALSE(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("x"))));
}

TEST_F(BillAttachTest, AFailedDeleteKeepsItsItem)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("keep.txt"), "k");
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("go.txt"), "g");
    // The trigger is written per database: PostgreSQL needs a trigger function, while the other
    // branch uses SQLite's RAISE(ABORT) in the trigger body.
    if (TestDatabase::onPostgres()) {
        // Only the deletion of keep.txt is refused, so one of the two selected deletions fails.
        db.exec(QStringLiteral("CREATE FUNCTION keep_attachment() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'attachment locked'; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER keep_attachment BEFORE DELETE ON BILL_ATTACH_B FOR EACH ROW "
                               "WHEN (OLD.ATTACHNAME='keep.txt') EXECUTE FUNCTION keep_attachment()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER keep_attachment BEFORE DELETE ON BILL_ATTACH_B WHEN OLD.ATTACHNAME='keep.txt' "
                               "BEGIN SELECT RAISE(ABORT, 'attachment locked'); END"));
    }
    TfdTestBill *form = openStored();
    QListWidget *list = part(form)->listAttach();
    list->setFocus();
    // Both items are selected, and the one queued Yes answers the single question.
    list->selectAll();
    dialogs.answers.enqueue(DialogService::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("keep.txt")});
    // go.txt left both the database and the list, keep.txt stayed in both, and the panel stays
    // because an item remains.
    EXPECT_EQ(part(form)->Names(), QStringList{QStringLiteral("keep.txt")});
    EXPECT_TRUE(form->bottomAttach->isVisible());
    ASSERT_EQ(dialogs.plain.size(), 1);
    // A single failure message, for the row the trigger kept.
    EXPECT_TRUE(dialogs.plain[0].startsWith(QStringLiteral("执行失败,代码:"))) << dialogs.plain[0].toStdString();

    // Nothing selected: said so, nothing asked.
    list->clearSelection();
    const int asked = dialogs.questions.size();
    key(Qt::Key_Delete);
    EXPECT_EQ(dialogs.plain.last(), QStringLiteral("没有选取附加文档"));
    // No new question was asked.
    EXPECT_EQ(dialogs.questions.size(), asked);
}

TEST_F(BillAttachTest, OperatorRenamesAnAttachmentByEditingItsCaption)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("old.txt"), "o");
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("other.txt"), "t");
    TfdTestBill *form = openStored();
    // F2 opens the caption editor, Ctrl+A selects the whole caption, the new text is typed and
    // Return commits it. For an empty target, Delete clears the caption, since typing nothing
    // would leave it in place.
    auto rename = [&](const QString &from, const QString &to) {
        clickItem(form, from);
        key(Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, part(form)->listAttach()) << "no caption editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (to.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, to);
        key(Qt::Key_Return);
    };
    rename(QStringLiteral("old.txt"), QStringLiteral("新名 'q'.txt"));
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("other.txt"), QStringLiteral("新名 'q'.txt")}));
    // The renamed item keeps its place at the top of the list, while storedNames sorts it after
    // other.txt.
    EXPECT_EQ(part(form)->Names(), (QStringList{QStringLiteral("新名 'q'.txt"), QStringLiteral("other.txt")}));

    // A blank name, or one another attachment has, gives the old caption back.
    rename(QStringLiteral("新名 'q'.txt"), QStringLiteral("  "));
    // The two spaces above form a blank name, and other.txt is already taken; both attempts leave
    // the row as it was.
    rename(QStringLiteral("新名 'q'.txt"), QStringLiteral("other.txt"));
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("other.txt"), QStringLiteral("新名 'q'.txt")}));
    // The caption shown is the old one again, not the rejected text.
    EXPECT_EQ(part(form)->listAttach()->item(0)->text(), QStringLiteral("新名 'q'.txt"));
    EXPECT_EQ(part(form)->Names(), (QStringList{QStringLiteral("新名 'q'.txt"), QStringLiteral("other.txt")}));
}

TEST_F(BillAttachTest, RenamingToANameTheBillHasSaysSoAndIsNoLostConnection)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("old.txt"), "o");
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("other.txt"), "t");
    QStringList lost;
    // The handler records every lost-connection report made during the rename.
    ConnectionWatch::setLostHandler([&lost](const QString &name, const QString &) { lost << name; });
    TfdTestBill *form = openStored();
    clickItem(form, QStringLiteral("old.txt"));
    key(Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, part(form)->listAttach()) << "no caption editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, QStringLiteral("other.txt"));
    key(Qt::Key_Return);
    // Reset before the checks, so the lambda holding a reference to the local list is not left
    // installed after this test returns.
    ConnectionWatch::setLostHandler({});
    // The duplicate name is reported to the operator as such.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("本单据已有名为“other.txt”的附件,请换一个名称")});
    // The duplicate is not reported as a lost connection.
    EXPECT_EQ(lost, QStringList());
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("old.txt"), QStringLiteral("other.txt")}));
    EXPECT_EQ(part(form)->Names(), (QStringList{QStringLiteral("old.txt"), QStringLiteral("other.txt")}));
}

TEST_F(BillAttachTest, AttachmentsFollowARenumberedBillAndGoWithADeletedOne)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("a.txt"), "a");
    // Another bill's attachment of the same name stays where it is.
    storeBill(QStringLiteral("TD002"), QDate::currentDate(), QStringLiteral("乙"), {QStringLiteral("螺母")});
    // An attachment of the same name on TD002, with other data.
    storeAttachment(QStringLiteral("TD002"), QStringLiteral("a.txt"), "b");
    TfdTestBill *form = openStored();
    typeInto(form->DanJiHao, QStringLiteral("TD009"));
    // The focus leaves the number field before the save.
    clickAway(form->Customer);
    press(form, form->aSave);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(form->StoredNumber(), QStringLiteral("TD009"));
    // The attachment moved with the bill to TD009, keeping its data, and none is left under TD001.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM BILL_ATTACH_B WHERE BILLNO='TD009'")), QStringLiteral("a"));
    EXPECT_EQ(count(QStringLiteral("BILL_ATTACH_B"), QStringLiteral("BILLNO='TD001'")), 0);
    EXPECT_EQ(part(form)->Names(), QStringList{QStringLiteral("a.txt")});

    dialogs.answers.enqueue(DialogService::Yes);
    press(form, form->aDel);
    // Deleting the bill, with Yes queued, removes the bill and its attachments.
    EXPECT_EQ(count(QStringLiteral("TESTDD"), QStringLiteral("订单号='TD009'")), 0);
    EXPECT_EQ(count(QStringLiteral("BILL_ATTACH_B"), QStringLiteral("BILLNO='TD009'")), 0);
    // TD002's a.txt, which has the same name, stays.
    EXPECT_EQ(count(QStringLiteral("BILL_ATTACH_B"), QStringLiteral("BILLNO='TD002'")), 1);
    EXPECT_EQ(part(form)->Names(), QStringList());
}

// Adding, deleting and renaming change the bill: they need the bill's modify right and are refused
// on an audited bill, whether it was audited when it was loaded or by another station since.
TEST_F(BillAttachTest, ChangesNeedTheModifyRightAndAnUnauditedBill)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("keep.txt"), "k");
    const QString source = sourceFile(QStringLiteral("new.txt"), "n");
    struct Case {
        const char *why;
        int rights;
        bool auditedBeforeLoad;
        bool auditedAfterLoad;
        const char *message;
    };
    // The first case is 63 with only the Modify bit cleared. The other two keep every right and
    // differ only in when the bill became audited.
    const Case cases[] = {
        {"no modify right", 63 & ~(1 << Permissions::Modify), false, false, "不具有修改权限"},
        {"audited", 63, true, false, "此单已审核了,不能修改!"},
        {"audited by another station", 63, false, true, "此单已审核了,不能修改!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        setRights(c.rights);
        // Bills are removed and stored again, so each case starts from a single TD001 in the audit
        // state it needs.
        db.exec(QStringLiteral("DELETE FROM TESTDD_ITEM"));
        db.exec(QStringLiteral("DELETE FROM TESTDD"));
        storeBill(QStringLiteral("TD001"), QDate::currentDate(), QStringLiteral("甲"), {QStringLiteral("螺丝")}, 0,
                  c.auditedBeforeLoad);
        TfdTestBill *form = openBill(QStringLiteral("TD001"));
        ASSERT_TRUE(form);
        if (c.auditedAfterLoad)
            db.exec(QStringLiteral("UPDATE TESTDD SET 审核='1' WHERE 订单号='TD001'"));
        // The queues are emptied so that the counts below belong to this case alone.
        dialogs.infos.clear();
        dialogs.fileNames.clear();
        dialogs.answers.clear();

        // Adding, deleting and renaming are tried in turn, and each must be refused with the
        // case's message, three messages in all.
        attach(form, source);
        clickItem(form, QStringLiteral("keep.txt"));
        dialogs.answers.enqueue(DialogService::Yes);
        key(Qt::Key_Delete);
        key(Qt::Key_F2);  // the item is still the list's current one
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, part(form)->listAttach()) << "no caption editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        TypeText(editor, QStringLiteral("renamed.txt"));
        key(Qt::Key_Return);

        EXPECT_EQ(dialogs.infos, QStringList(3, QString::fromUtf8(c.message)));
        EXPECT_EQ(storedNames(), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(part(form)->Names(), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(part(form)->listAttach()->item(0)->text(), QStringLiteral("keep.txt"));
        // The one file name queued by attach is still there.
        EXPECT_EQ(dialogs.fileNames.size(), 1);  // the file dialog was never shown

        // Opening and saving a copy change nothing and stay allowed.
        dialogs.opened.clear();
        doubleClickItem(form, QStringLiteral("keep.txt"));
        EXPECT_EQ(dialogs.opened.size(), 1);
        // Closed so the next case opens a fresh form.
        closeForm(form);
    }
}

// Opened copies go into a folder of the operator's own (mode 0700, a name nobody could choose
// beforehand, not the shared home folder); opening again makes a new file instead of replacing
// the one a program may still have open; the folder goes when the bill form closes.
TEST_F(BillAttachTest, OpenedCopiesAreNewFilesInAPrivateFolderThatGoesWithTheForm)
{
    storeAttachment(QStringLiteral("TD001"), QStringLiteral("图纸.pdf"), "v1");
    TfdTestBill *form = openStored();
    doubleClickItem(form, QStringLiteral("图纸.pdf"));
    // Once a copy has been opened, the part names its folder.
    const QString folder = part(form)->OpenedCopiesFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The folder is not under the home folder.
    EXPECT_FALSE(QDir::cleanPath(folder).startsWith(QDir::cleanPath(home())));
    // No group or other bits are set, and the owner can write.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(folder).permissions() & QFileDevice::WriteOwner);

    // Changing the stored data lets the second copy be told apart from the first.
    db.exec(QStringLiteral("UPDATE BILL_ATTACH_B SET DATA=?"), {QByteArray("v2")});
    doubleClickItem(form, QStringLiteral("图纸.pdf"));
    ASSERT_EQ(dialogs.opened.size(), 2);
    EXPECT_EQ(dialogs.opened[0], QDir(folder).filePath(QStringLiteral("图纸.pdf")));
    // The second open does not overwrite the first: " (2)" goes in before the extension.
    EXPECT_EQ(dialogs.opened[1], QDir(folder).filePath(QStringLiteral("图纸 (2).pdf")));
    EXPECT_EQ(ReadAll(dialogs.opened[0]), QByteArray("v1"));
    EXPECT_EQ(ReadAll(dialogs.opened[1]), QByteArray("v2"));
    // No attachtemp folder appears under home.
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("attachtemp"))));

    closeForm(form);
    // Closing the form removed the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A name taken by a file or a link (even one pointing nowhere) is never written through.
TEST(PrivateTempFolder, NeverReplacesOrFollowsAnExistingName)
{
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    PrivateTempFolder folder;
    const QString path = folder.path();
    ASSERT_FALSE(path.isEmpty());
    // a.txt is a link to a file that does not exist yet.
    ASSERT_TRUE(QFile::link(victim, QDir(path).filePath(QStringLiteral("a.txt"))));
    const QString written = folder.writeNewFile(QStringLiteral("a.txt"), "data");
    // The taken name gets " (2)" before the extension, as opened copies do.
    EXPECT_EQ(written, QDir(path).filePath(QStringLiteral("a (2).txt")));
    // Writing through the link would have created victim.
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_EQ(ReadAll(written), QByteArray("data"));
    folder.remove();
    // remove() deleted the folder together with the link and the file in it.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The form deletes its parts before its widgets go, so that no event of a widget being destroyed
// reaches a part of a form that is no longer a bill form.
TEST_F(BillAttachTest, PartsGoBeforeTheFormsWidgets)
{
    TfdTestBill *form = openStored();
    QStringList order;
    // The destroyed signals record the order in which the part and Label13 go.
    QObject::connect(part(form), &QObject::destroyed, [&order] { order << QStringLiteral("part"); });
    QObject::connect(form->Label13, &QObject::destroyed, [&order] { order << QStringLiteral("Label13"); });
    closeForm(form);
    EXPECT_EQ(order, (QStringList{QStringLiteral("part"), QStringLiteral("Label13")}));
}
