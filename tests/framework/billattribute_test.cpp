/*
 * Tests the bill attribute panel: which editor values it writes to a per-form .att file under cfg
 * when the form closes, and how it reads them back on the next open. TfdAttributeBill adds three
 * visible editors and one hidden editor to panelAttrible. The fixture registers that class, opens
 * it by name and drives the modal panel through whileModal, pressing the panel's OK button last.
 * The expected file names show the form class name without its leading T, so TfdAttributeBill
 * gives cfg/fdAttributeBill.att. The print row count is checked on both the part and the form, but
 * it is never expected in the file.
 */
#include "billattributepart.h"
#include "billformopening.h"
#include "billpartfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTest>

// The test bill with attributes of its own in the panel, and one hidden attribute.
class TfdAttributeBill : public TfdTestBill {
    Q_OBJECT
public:
    // Every editor is parented to panelAttrible, and each object name becomes the key of its line
    // in the file, as in chkPrintAfterSave=1.
    explicit TfdAttributeBill(QWidget *parent = nullptr) : TfdTestBill(parent)
    {
        PrintAfterSave = new QCheckBox(QStringLiteral("保存后打印"), panelAttrible);
        PrintAfterSave->setObjectName(QStringLiteral("chkPrintAfterSave"));
        Copies = new QComboBox(panelAttrible);
        Copies->setObjectName(QStringLiteral("cbxCopies"));
        Copies->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        Remark = new QLineEdit(panelAttrible);
        Remark->setObjectName(QStringLiteral("edtRemark"));
        Hidden = new QLineEdit(panelAttrible);
        Hidden->setObjectName(QStringLiteral("edtHidden"));
        // The hidden editor gets a non-empty text, yet the file expected below has no edtHidden
        // line, so an invisible editor is not written even when it has a value.
        Hidden->setText(QStringLiteral("never written"));
        Hidden->setVisible(false);
    }
    QCheckBox *PrintAfterSave;
    QComboBox *Copies;
    QLineEdit *Remark;
    QLineEdit *Hidden;
};

class BillAttributeTest : public BillPartTest {
protected:
    void SetUp() override
    {
        BillPartTest::SetUp();
        // Registration lets OpenBillFormByName find the class by the name "TfdAttributeBill".
        registry.RegisterFormClass<TfdAttributeBill>();
    }
    TfdAttributeBill *openAttributeBill()
    {
        // qobject_cast yields null when nothing opened or another class did, and callers ASSERT on
        // that. processEvents lets the form finish showing before any clicks reach it.
        auto *form = qobject_cast<TfdAttributeBill *>(OpenBillFormByName(QStringLiteral("TfdAttributeBill"), {}));
        QApplication::processEvents();
        return form;
    }
    BillAttributePart *part(TfdCustomBaseClass *form) { return form->FindPart<BillAttributePart>(); }
    QByteArray fileText(const QString &formName)
    {
        // A file that cannot be opened reads as "<missing>", so a check against an empty
        // QByteArray fails instead of passing by accident.
        QFile file(home(QStringLiteral("cfg/") + formName + QStringLiteral(".att")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Opens the attributes panel with the action, runs work in it, then presses 确定.
    void inAttributes(TfdCustomBaseClass *form, const std::function<void()> &work)
    {
        // whileModal runs the first lambda once the dialog is up and the second to raise it. The
        // title check makes sure it is the attributes dialog, and work runs before OK so its edits
        // are applied.
        whileModal(
            [&](QWidget *dialog) {
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("单据属性"));
                work();
                QTest::mouseClick(part(form)->btnOk(), Qt::LeftButton);
            },
            [&] { form->aAttrible->trigger(); });
    }
};

TEST_F(BillAttributeTest, ABillWithoutAttributesOfItsOwnWritesAnEmptyFile)
{
    TfdTestBill *form = openBill();
    ASSERT_TRUE(form);
    BillAttributePart *attributes = part(form);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->pages()->tabText(0), QStringLiteral("常用"));
    inAttributes(form, [&] { typeInto(attributes->edtPrintRowCount(), QStringLiteral("5")); });
    EXPECT_EQ(attributes->PrintFixedRows(), 5);
    EXPECT_EQ(form->PrintFixedRows(), 5);  // what printing pads to
    closeForm(form);
    // The fixed rows sit inside the page: not kept.
    EXPECT_EQ(fileText(QStringLiteral("fdTestBill")), QByteArray());
}

TEST_F(BillAttributeTest, TheBillsOwnAttributesAreKeptBetweenSessions)
{
    TfdAttributeBill *form = openAttributeBill();
    ASSERT_TRUE(form);
    // A double-click in the header area opens the panel too.
    whileModal(
        [&](QWidget *) {
            // The click lands at x=6, mid-height, on the box's indicator, which checks it and is
            // written as 1.
            QTest::mouseClick(form->PrintAfterSave, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, form->PrintAfterSave->height() / 2));
            // The remark holds an apostrophe, a CJK character and an '='. Both the stored line and
            // the value read back keep everything after the first '=' unchanged.
            typeInto(form->Remark, QStringLiteral("O'Brien 张=1"));
            form->Copies->setFocus();
            // Key_Down moves Copies from "1" to "2", which is written as cbxCopies=2.
            QTest::keyClick(form->Copies, Qt::Key_Down);
            // Only digits make a row count.
            typeInto(part(form)->edtPrintRowCount(), QStringLiteral("1a2"));
            QTest::mouseClick(part(form)->btnOk(), Qt::LeftButton);
        },
        [&] { QTest::mouseDClick(form->topGroup, Qt::LeftButton, Qt::NoModifier, QPoint(form->topGroup->width() - 5, 5)); });
    // Of "1a2", the letter is dropped and the digits join, giving "12".
    EXPECT_EQ(part(form)->edtPrintRowCount()->text(), QStringLiteral("12"));
    EXPECT_EQ(form->PrintFixedRows(), 12);
    EXPECT_EQ(part(form)->PrintFixedRows(), 12);
    closeForm(form);
    // The file is UTF-8 with CRLF line ends, in the order the editors were created, with no hidden
    // editor and no row count.
    EXPECT_EQ(QString::fromUtf8(fileText(QStringLiteral("fdAttributeBill"))).toStdString(),
              QStringLiteral("chkPrintAfterSave=1\r\ncbxCopies=2\r\nedtRemark=O'Brien 张=1\r\n").toStdString());

    form = openAttributeBill();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->PrintAfterSave->isChecked());
    EXPECT_EQ(form->Copies->currentText(), QStringLiteral("2"));
    EXPECT_EQ(form->Remark->text(), QStringLiteral("O'Brien 张=1"));
    // After reopening, the fixed rows are back at 0, because they are not kept in the file.
    EXPECT_EQ(part(form)->PrintFixedRows(), 0);
    closeForm(form);
}

TEST_F(BillAttributeTest, AnOlderFileInGb18030WithStrayLinesIsRead)
{
    QDir().mkpath(home(QStringLiteral("cfg")));
    QFile file(home(QStringLiteral("cfg/fdAttributeBill.att")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written in GB18030 rather than UTF-8, and it must still decode to the same
    // remark.
    QStringEncoder gb18030("GB18030");
    // A line naming a box of the bill itself, not of the attribute panel, sets nothing.
    file.write(gb18030.encode(QStringLiteral("edtRemark=旧备注\r\n=orphan\r\nnoSuchControl=1\r\nCustomer=别人\r\nchkPrintAfterSave=0\r\n")));
    file.close();
    TfdAttributeBill *form = openAttributeBill();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Remark->text(), QStringLiteral("旧备注"));
    // chkPrintAfterSave=0 leaves the box unchecked.
    EXPECT_FALSE(form->PrintAfterSave->isChecked());
    EXPECT_EQ(form->Customer->text(), QString());
    // The line with an empty key and the line with an unknown name are dropped without any
    // message.
    EXPECT_EQ(dialogs.messages, QStringList());
}

#include "billattribute_test.moc"
