// Printing a bill through its stored print formats, as an operator does: the print button's menu,
// Ctrl+R, the formats panel with preview, the designer, the save rule before a print, fixed rows,
// the template's variables, functions and pictures, and the print counter.
#include "billfixture.h"
#include "rowbuilders.h"
#include "billformopening.h"
#include "billprintpart.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbmultigrid.h"
#include "cdbmultigridpicture.h"
#include "custombaseclass.h"
#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "functiontag.h"
#include "numberformat.h"
#include "permissions.h"
#include "pluginhost.h"
#include "testhost.h"
#include "printdialogseam.h"
#include "printstore.h"
#include "prtpreview.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// A bill on TESTPD / TESTPD_ITEM, function number 51: header 单号, 下单时间, 客户, 附注; lines
// 物料编号 (key), 品名, 数量 (totalled), 金额 (not totalled), 附注 and 图片 (pictures).
class TfdPrintBill : public TfdCustomBaseClass {
    Q_OBJECT
public:
    // Used both as the form's object tag and, minus one, as the index of this bill's character in
    // the rights string.
    static constexpr int kFunction = 51;

    explicit TfdPrintBill(QWidget *parent = nullptr) : TfdCustomBaseClass(parent)
    {
        SetObjectTag(this, kFunction);
        Label13->setText(QStringLiteral("打印测试单"));
        // Header rows go to TESTPD and lines to TESTPD_ITEM, both keyed by 单号.
        FILEINFO->TableName = QStringLiteral("TESTPD");
        FILEINFO->KeyFieldName = QStringLiteral("单号");
        FILEINFO->ItemTableName = QStringLiteral("TESTPD_ITEM");
        DanJiHao->FieldName = QStringLiteral("单号");
        Customer = new TCDBEdit;
        Customer->setObjectName(QStringLiteral("Customer"));
        Customer->FieldName = QStringLiteral("客户");
        AddHeaderField(QStringLiteral("客户:"), Customer);
        // Typing into the customer field runs Date1Change. The save-rule tests rely on the form
        // counting as modified after typing.
        connect(Customer, &QLineEdit::textEdited, this, [this] { Date1Change(); });
        AddGridColumn(QStringLiteral("物料编号"), QStringLiteral("物料编号"));
        AddGridColumn(QStringLiteral("品名"), QStringLiteral("品名"));
        QtyColumn = AddGridColumn(QStringLiteral("数量"), QStringLiteral("数量"), cbNumeric);
        // Only quantity is totalled in the grid, so SUMG on 金额 must compute its own sum.
        Grid1->Columns(QtyColumn).Total = true;
        AmountColumn = AddGridColumn(QStringLiteral("金额"), QStringLiteral("金额"), cbNumeric);
        AddGridColumn(QStringLiteral("附注"), QStringLiteral("附注"));
        PictureColumn = AddGridColumn(QStringLiteral("图片"), QStringLiteral("图片"), cbImage);
        // aPrint forwards to aPreview, so the print action prints the first format at once, just
        // as Ctrl+R does.
        connect(aPrint, &QAction::triggered, aPreview, &QAction::trigger);
    }

    // Counts the calls, letting a test check that BeforePrint runs once per print.
    void BeforePrint() override { ++beforePrints; }
    // A bill may answer names of its own and leave the rest to the base.
    bool GetPrintValue(const QString &name, QVariant &value) override
    {
        // A name the bill answers itself; every other name falls through to the base lookup.
        if (name == QStringLiteral("本单专用")) {
            value = QStringLiteral("由单据给出");
            return true;
        }
        return TfdCustomBaseClass::GetPrintValue(name, value);
    }

    TCDBEdit *Customer;
    // Defaults matching the column order; the constructor overwrites them with what AddGridColumn
    // returns.
    int QtyColumn = 2;
    int AmountColumn = 3;
    int PictureColumn = 5;
    int beforePrints = 0;
};

#include "billprint_test.moc"

namespace {

// Owner name under which formats are stored in PRINTS and handed to the designer.
const QString kOwner = QStringLiteral("fdPrintBill");

// The default printer writes PDF files into a folder, one per print.
class PdfPrinter : public PrintDialogSeam {
public:
    QString folder;
    bool refuse = false;
    int printed = 0;
    int dialogs = 0;
    bool exec(QPrinter &, QWidget *) override
    {
        // Counts the print dialogs the preview window opens; returning false stands for the
        // operator cancelling.
        ++dialogs;
        return false;  // the operator cancels the dialog of the preview window
    }
    bool useDefault(QPrinter &printer) override
    {
        // With refuse set the direct print fails, which the failed-print test relies on.
        if (refuse)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Each print gets a numbered file in the folder, print1.pdf then print2.pdf, and lastFile
        // names the newest.
        printer.setOutputFileName(lastFile = folder + QStringLiteral("/print%1.pdf").arg(++printed));
        return true;
    }
    QString lastFile;
};

// The designer window without its modal loop: the design is changed and the operator presses its
// save button, which goes through the save handler the host installed (here the template store on
// the test database).
class ScriptedDesigner : public ReportDesignerService {
public:
    std::function<void(Report &)> edit;
    int opened = 0;
    QString ownerSeen;
    int tagSeen = 0;
    void design(Report &report, QWidget *parent) override
    {
        // Records the owner and tag the designer was given, applies the scripted edit, then
        // triggers the real window's save action without running its modal loop.
        ++opened;
        ownerSeen = report.ownerName;
        tagSeen = report.tag;
        if (edit)
            edit(report);
        ReportDesigner window(report, *this, parent);
        window.action(QStringLiteral("aSave"))->trigger();
    }
};

ReportObject Text(const QString &text, double x, double y, double w = 60, double h = 6)
{
    // Text object with a default size of 60 by 6 units.
    ReportObject o;
    o.text = text;
    o.rect = QRectF(x, y, w, h);
    return o;
}

ReportObject Picture(const QString &text, double x, double y)
{
    // Picture object at 20 by 10 units; the text names its source.
    ReportObject o = Text(text, x, y, 20, 10);
    o.kind = ReportObject::Picture;
    return o;
}

ReportBand Band(ReportBand::Kind kind, double height, QVector<ReportObject> objects, const QString &dataset = {})
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.objects = objects;
    b.dataset = dataset;
    return b;
}

// A delivery-note-like format: a title, one text per printed row and a footer with the totals.
ReportTemplate NoteFormat()
{
    ReportTemplate t;
    t.bands << Band(ReportBand::ReportTitle, 20,
                    {Text(QStringLiteral("[companyname]"), 0, 0), Text(QStringLiteral("单号:[单号]"), 0, 7),
                     Text(QStringLiteral("客户:[客户]"), 70, 7)});
    // The data band is bound to frUserDataset1 and prints one row per bill line, numbered by
    // LINE#.
    t.bands << Band(ReportBand::MasterData, 6, {Text(QStringLiteral("行[LINE#]:[物料编号]|[品名]|[数量]|[金额]"), 0, 0, 150)},
                    QStringLiteral("frUserDataset1"));
    // The footer prints the grid's quantity total and the amount sum in words; for three lines
    // that sum is 10.5 + 21 + 31.5 = 63.
    t.bands << Band(ReportBand::Footer, 14,
                    {Text(QStringLiteral("合计:[SUMG('数量')]"), 0, 0), Text(QStringLiteral("大写:[JBIG([SUMG('金额')])]"), 0, 7, 150)});
    return t;
}

QStringList AllTexts(const PreparedReport &report)
{
    // Collects every text of every prepared page in page order.
    QStringList texts;
    for (const PreparedPage &page : report.pages)
        texts << page.texts();
    return texts;
}

QStringList RowTexts(const PreparedReport &report)
{
    // Keeps only the data band's rows, the texts starting with 行, a number and a colon.
    return AllTexts(report).filter(QRegularExpression(QStringLiteral("^行\\d+:")));
}

// Runs action as soon as a modal window other than the ones already up is shown.
void WhenModal(std::function<void(QWidget *)> action)
{
    // Any modal already up is remembered, so a nested call fires only on the next window (the
    // preview above the formats panel).
    QWidget *before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, before, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before)
            return;
        timer->stop();
        // deleteLater is used because the timer is still inside its own timeout slot.
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

class BillPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral(
            "CREATE TABLE TESTPD (单号 TEXT NOT NULL PRIMARY KEY, 下单时间 TEXT, 客户 TEXT, 附注 TEXT, 建档时间 TEXT,"
            " 制单 TEXT, 修改时间 TEXT, 修改人 TEXT, 修改版次 INTEGER DEFAULT 0, 审核 TEXT, 审核人 TEXT, 打印次数 INTEGER)"));
        // The identity column comes from the database dialect, so the same table works on either
        // test database.
        db.exec(QStringLiteral("CREATE TABLE TESTPD_ITEM (%1, 单号 TEXT NOT NULL,"
                               " 物料编号 TEXT, 品名 TEXT, 数量 NUMERIC, 金额 NUMERIC, 附注 TEXT, 图片 BLOB)")
                    .arg(db.pool().dialect().identityColumn(QStringLiteral("ID"))));
        db.exec(QStringLiteral("INSERT INTO DJBHRULE VALUES('打印测试单','PD','0','0','0','3','')"));
        db.params().setValue(QStringLiteral("username"), QStringLiteral("王五"));
        db.params().setValue(QStringLiteral("companyname"), QStringLiteral("恒信精密"));
        db.params().setValue(QStringLiteral("JEDEC"), QStringLiteral("2"));
        QString rights = Permissions::AdministratorString();
        // Gives this bill the rights character 63, which sets every right bit the tests use.
        rights[TfdPrintBill::kFunction - 1] = QChar(63);
        db.params().setValue(QStringLiteral("quanxian"), rights);

        printer.folder = dir.path();
        // The print dialog and designer seams point at the test doubles and are reset in TearDown.
        PrintDialogSeam::setInstance(&printer);
        designer.setSaveHandler(&store);
        ReportDesignerService::setInstance(&designer);

        registry.RegisterFormClass<TfdPrintBill>();
        // Attaches the registry and the database to the MDI area, so forms can be opened by class
        // name.
        AttachTestHost(area, &db.pool(), &db.params(), &registry);
    }

    void TearDown() override
    {
        DetachTestHost(area);
        ReportDesignerService::setInstance(nullptr);
        PrintDialogSeam::setInstance(nullptr);
    }

    void saveFormat(const QString &name, const ReportTemplate &design)
    {
        Report format;
        // The database tag plus the owner makes the format one of this bill's stored formats; any
        // other save result fails the test at once.
        format.tag = Report::DatabaseFormatTag;
        format.ownerName = kOwner;
        format.setDesign(design);
        ASSERT_EQ(store.saveReport(format, name, false), ReportSaveHandler::Saved);
    }

    // A stored bill with lines (物料编号 A-n, 品名 零件n, 数量 n, 金额 n*10.5).
    void storeBill(const QString &number, const QString &customer, int lines)
    {
        // The bill date is today at midnight in the stored text format.
        db.exec(QStringLiteral("INSERT INTO TESTPD(单号, 下单时间, 客户, 附注, 制单) VALUES(?,?,?,?,?)"),
                {number, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")), customer,
                 QStringLiteral("请尽快发货"), QStringLiteral("李四")});
        // Line i gets item A-i, name 零件i, quantity i and amount i * 10.5, so three lines sum to 6
        // and 63.
        for (int i = 1; i <= lines; ++i)
            db.exec(QStringLiteral("INSERT INTO TESTPD_ITEM(单号, 物料编号, 品名, 数量, 金额, 附注) VALUES(?,?,?,?,?,?)"),
                    {number, QStringLiteral("A-%1").arg(i), QStringLiteral("零件%1").arg(i), i, i * 10.5,
                     QStringLiteral("行注%1").arg(i)});
    }

    TfdPrintBill *openBill(const QString &number = {})
    {
        auto *form = qobject_cast<TfdPrintBill *>(OpenBillFormByName(QStringLiteral("TfdPrintBill"), number));
        QApplication::processEvents();
        return form;
    }

    static BillPrintPart *part(TfdCustomBaseClass *form) { return form->FindPart<BillPrintPart>(); }

    // Replaces the customer's text by typing, as the operator does.
    void typeCustomer(TfdPrintBill *form, const QString &text)
    {
        // Clicking near the left edge focuses the field, and Ctrl+A selects its text, so the typed
        // text replaces the old value.
        QTest::mouseClick(form->Customer, Qt::LeftButton, Qt::NoModifier, QPoint(5, form->Customer->height() / 2));
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(form->Customer, text);
    }

    // Prints the named format through the print button's drop-down menu.
    void printFromMenu(TfdCustomBaseClass *form, const QString &name)
    {
        // Menu items are matched by their data, the format name, rather than their display text.
        for (QAction *item : form->tbPrint->actions())
            if (item->data().toString() == name) {
                item->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no menu item " << name.toStdString();
    }

    QString printCount(const QString &number)
    {
        // Gives an empty string when the counter was never set, which is how an uncounted print
        // shows.
        return db.scalar(QStringLiteral("SELECT 打印次数 FROM TESTPD WHERE 单号=?"), {number});
    }

    FakeDialogService dialogs;
    TestDatabase db;
    QTemporaryDir dir;
    PdfPrinter printer;
    PrintStore store{db.pool()};
    ScriptedDesigner designer;
    QMdiArea area;
    FormClassRegistry registry;
};

TEST_F(BillPrinting, MenuItemPrintsTheStoredFormatToPdfAndCountsEachPrintOnce)
{
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    saveFormat(QStringLiteral("备用"), ReportTemplate());
    storeBill(QStringLiteral("PD001"), QStringLiteral("O'Brien"), 3);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    BillPrintPart *print = part(form);
    ASSERT_TRUE(print);
    // Both stored formats appear in the part's list and as the two actions of the print button's
    // menu.
    ASSERT_EQ(print->FormatNames(), (QStringList{QStringLiteral("备用"), QStringLiteral("送货单")}));
    ASSERT_EQ(form->tbPrint->actions().size(), 2);

    printFromMenu(form, QStringLiteral("送货单"));
    ASSERT_EQ(printer.printed, 1);
    // A file over 1000 bytes is taken as proof that a real PDF page was written.
    EXPECT_GT(QFile(printer.lastFile).size(), 1000);
    EXPECT_EQ(form->beforePrints, 1);
    const QStringList texts = AllTexts(print->frReport1.prepared());
    EXPECT_TRUE(texts.contains(QStringLiteral("恒信精密"))) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("单号:PD001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("客户:O'Brien")));
    // The amounts 10.5, 21 and 31.5 are i * 10.5; 21 prints without decimals.
    EXPECT_EQ(RowTexts(print->frReport1.prepared()),
              (QStringList{QStringLiteral("行1:A-1|零件1|1|10.5"), QStringLiteral("行2:A-2|零件2|2|21"),
                           QStringLiteral("行3:A-3|零件3|3|31.5")}));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计:") + form->Grid1->GetCells(form->QtyColumn, form->Grid1->RowCount() - 1)));
    // The footer's words must equal CapitalAmount of the 63 summed from the three amounts.
    EXPECT_TRUE(texts.contains(QStringLiteral("大写:") + CapitalAmount(63)));
    EXPECT_EQ(printCount(QStringLiteral("PD001")), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    // Ctrl+R (aPreview) prints the first format of the list at once, without a preview.
    form->DanJiHao->setFocus();
    // Ctrl+R is sent with focus on the number field, so the shortcut reaches the form's action.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(printer.printed, 2);
    // The first listed format is the empty template, so this second print has no rows yet still
    // counts.
    EXPECT_TRUE(RowTexts(print->frReport1.prepared()).isEmpty());  // 备用 is empty
    EXPECT_EQ(printCount(QStringLiteral("PD001")), QStringLiteral("2"));
    // A direct print never opens the print dialog.
    EXPECT_EQ(printer.dialogs, 0);
}

TEST_F(BillPrinting, FailedDirectPrintSaysSoAndIsNotCounted)
{
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    storeBill(QStringLiteral("PD001"), QStringLiteral("甲"), 1);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    printer.refuse = true;
    printFromMenu(form, QStringLiteral("送货单"));
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("打印失败")});
    // A failed print leaves the counter unset.
    EXPECT_EQ(printCount(QStringLiteral("PD001")), QString());
}

TEST_F(BillPrinting, NothingToPrintWithoutFormatsOrData)
{
    TfdPrintBill *form = openBill();
    form->aPreview->trigger();
    EXPECT_EQ(dialogs.infos.value(0), QStringLiteral("没有创建打印格式,点击新增创建"));
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    // The list is reloaded by hand, since the format was stored after the form opened.
    part(form)->FillFormatLists();
    form->aPrint->trigger();  // the concrete bill gives aPrint the handler of aPreview
    // A new bill with nothing entered is refused before any print.
    EXPECT_EQ(dialogs.infos.value(1), QStringLiteral("请录入数据"));
    EXPECT_EQ(printer.printed, 0);
}

TEST_F(BillPrinting, FixedRowsPadTheLinesToWholeBlocks)
{
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    struct Case {
        int lines;
        int block;
        int rows;
    } cases[] = {{10, 5, 15}, {0, 5, 5}, {3, 0, 3}, {4, 3, 6}, {1, 1, 2}};
    for (const Case &c : cases) {
        const QString number = QStringLiteral("PD%1-%2").arg(c.lines).arg(c.block);
        storeBill(number, QStringLiteral("甲"), c.lines);
        TfdPrintBill *form = openBill(number);
        ASSERT_TRUE(form);
        form->SetPrintFixedRows(c.block);
        printFromMenu(form, QStringLiteral("送货单"));
        const QStringList rows = RowTexts(part(form)->frReport1.prepared());
        ASSERT_EQ(rows.size(), c.rows) << c.lines << " lines in blocks of " << c.block;
        for (int i = 0; i < rows.size(); ++i) {
            // Real lines print their item and name, and padding rows keep the running number with
            // empty cells.
            const QString expected = i < c.lines ? QStringLiteral("行%1:A-%1|零件%1|").arg(i + 1) : QStringLiteral("行%1:|||").arg(i + 1);
            EXPECT_TRUE(rows[i].startsWith(expected)) << rows[i].toStdString();
        }
        area.closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST_F(BillPrinting, TemplateVariablesAndFunctionsResolveFromTheForm)
{
    db.exec(QStringLiteral("INSERT INTO SPKHBHB VALUES(?,?,?,?)"), {QStringLiteral("O'Brien"), QStringLiteral("A-2"),
                                                                    QStringLiteral("OB-22"), QStringLiteral("奥布莱恩螺栓")});
    db.exec(QStringLiteral("INSERT INTO SPKHBHB VALUES(?,?,?,?)"), {QStringLiteral("别人"), QStringLiteral("A-1"),
                                                                    QStringLiteral("X-1"), QStringLiteral("别人的")});
    PartnerBuilder(db).customer(QStringLiteral("O'Brien")).address(QStringLiteral("都柏林路 1 号")).insert();
    // An operator row with a password, for the case that shows a format cannot read STDLB.
    db.exec(QStringLiteral("INSERT INTO STDLB (用户名, 密码, 用户组) VALUES ('管理员', 'pbkdf2-sha256$1$secret-hash', '管理组')"));
    // Title (before any line), data band (per line) and summary (after the lines).
    struct Case {
        const char *text;
        const char *expected;
    };
    // Texts on the title band, evaluated before any line prints; each expected text must appear
    // somewhere in the output.
    const Case outside[] = {
        {"A[sumg(数量)]", "A6"},                // 1. a totalled column: the totals row
        {"B[sumg(金额)]", "B63"},               //    any other column: its sum with the bill's decimals
        {"C[sumg(无此列)]|[sumg(数量]", "C|"},  //    unknown caption, missing ")"
        {"D[客户]", "DO'Brien"},                // 2. a header control
        {"E[附注]", "E请尽快发货"},             //    control and grid caption: the control wins
        {"F[品名]", "F零件1"},                  // 3. a grid column outside the lines: line 1
        {"G[COMPANYNAME]|[username]", "G恒信精密|王五"},  // 4. company values
        {"H[客方货号]", "H"},                   // 5. only while a line prints
        {"I[Grid1@品名]|[Customer@text]|[Label13@Caption]", "I零件1|O'Brien|打印测试单"},  // 6.
        {"J[Nobody@text]|[Customer@noSuchProperty]", "J|"},
        {"K[SUMG('金额')]|[SUMG('数量')]|[SUMG('无此列')]", "K63|6|"},
        {"L[JBIG(1234.56)]|[JBIG([SUMG('金额')])]", "L壹仟贰佰叁拾肆元伍角陆分正|陆拾叁元正"},
        {"M[SELECTSQLTEXT('地址', 'SELECT 地址 FROM XSKHB WHERE 客户名=[客户]')]", "M都柏林路 1 号"},
        {"N[SELECTSQLTEXT('地址', 'SELECT 地址 FROM XSKHB WHERE 客户名=''[客户]''')]", "N都柏林路 1 号"},
        {"O[SELECTSQLTEXT('地址', 'SELECT 地址 FROM XSKHB WHERE 客户名=''O''''Brien''')]", "O都柏林路 1 号"},
        {"P[SELECTSQLTEXT('地址', 'SELECT 地址 FROM XSKHB; DELETE FROM XSKHB')]", "P"},
        {"Q[SELECTSQLTEXT('n', 'DELETE FROM XSKHB')]", "Q"},
        {"R[本单专用]|[客户]", "R由单据给出|O'Brien"},
        // A format reads neither the operators, nor the log, nor the server's functions.
        {"T[SELECTSQLTEXT('密码', 'SELECT 密码 FROM STDLB WHERE 用户名=''管理员''')]", "T打印格式的语句不能读取或调用“STDLB”"},
        {"U[SELECTSQLTEXT('n', 'SELECT COUNT(*) AS n FROM log')]", "U打印格式的语句不能读取或调用“LOG”"},
        {"V[SELECTSQLTEXT('n', 'SELECT pg_sleep(0) AS n')]", "V打印格式的语句不能读取或调用“pg_sleep”"},
    };
    // Texts on the data band, where %1 is the line number and %2 and %3 the customer-specific item
    // number and name.
    const Case lines[] = {
        {"a[品名]|[数量]", "a零件%1|%1"},
        {"b[客方货号]|[厂商货名]", "b%2|%3"},
        {"c[Grid1@ 品名 ]", "c零件%1"},
    };
    ReportTemplate t;
    ReportBand title = Band(ReportBand::ReportTitle, 0, {});
    for (const Case &c : outside) {
        // Each text sits 6 units below the previous one, and the band grows to fit them all.
        title.objects << Text(QString::fromUtf8(c.text), 0, title.height, 190);
        title.height += 6;
    }
    t.bands << title;
    ReportBand data = Band(ReportBand::MasterData, 0, {}, QStringLiteral("frUserDataset1"));
    for (const Case &c : lines) {
        data.objects << Text(QString::fromUtf8(c.text), 0, data.height, 190);
        data.height += 6;
    }
    t.bands << data;
    t.bands << Band(ReportBand::ReportSummary, 6, {Text(QStringLiteral("S[品名]"), 0, 0)});
    saveFormat(QStringLiteral("变量"), t);
    storeBill(QStringLiteral("PD001"), QStringLiteral("O'Brien"), 3);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    form->SetPrintFixedRows(4);
    printFromMenu(form, QStringLiteral("变量"));
    const QStringList texts = AllTexts(part(form)->frReport1.prepared());
    for (const Case &c : outside)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.expected))) << c.text << " gave none of " << texts.join(QLatin1Char('\n')).toStdString();
    for (int line = 1; line <= 3; ++line) {
        const QString itemNumber = line == 2 ? QStringLiteral("OB-22") : QString();
        const QString itemName = line == 2 ? QStringLiteral("奥布莱恩螺栓") : QString();
        for (const Case &c : lines) {
            const QString expected = QString::fromUtf8(c.expected)
                                         .replace(QStringLiteral("%1"), QString::number(line))
                                         .replace(QStringLiteral("%2"), itemNumber)
                                         .replace(QStringLiteral("%3"), itemName);
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.filter(QRegularExpression(QStringLiteral("^[abc]"))).join(QLatin1Char(',')).toStdString();
        }
    }
    // The padding row (line 4) prints empty cells.
    EXPECT_TRUE(texts.contains(QStringLiteral("a|")));
    EXPECT_TRUE(texts.contains(QStringLiteral("b|")));
    EXPECT_TRUE(texts.contains(QStringLiteral("S零件1")));  // after the lines: line 1 again
    // XSKHB still has its one row, so neither the DELETE after a semicolon nor the bare DELETE
    // ran.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM XSKHB")), QStringLiteral("1"));
}

TEST_F(BillPrinting, GridPicturesAndSignaturesArePrinted)
{
    QImage signature(40, 20, QImage::Format_RGB32);
    signature.fill(Qt::blue);
    db.exec(QStringLiteral("INSERT INTO STDLB(用户名, 签名) VALUES(?,?)"), {QStringLiteral("O'Brien"), PictureJpegBytes(signature)});
    // Three bytes that form no image give no signature picture.
    db.exec(QStringLiteral("INSERT INTO STDLB(用户名, 签名) VALUES(?,?)"), {QStringLiteral("无签名"), QByteArray("abc")});
    storeBill(QStringLiteral("PD001"), QStringLiteral("O'Brien"), 2);
    QImage photo(30, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    db.exec(QStringLiteral("UPDATE TESTPD_ITEM SET 图片=? WHERE 物料编号='A-2'"), {PictureJpegBytes(photo)});
    ReportTemplate t;
    t.bands << Band(ReportBand::ReportTitle, 12,
                    {Picture(QStringLiteral("GetCheck(O'Brien)"), 0, 0), Picture(QStringLiteral("GetCheck([客户])"), 30, 0),
                     Picture(QStringLiteral("GetCheck(无签名)"), 60, 0)});
    // The picture source has spaces around the column name, and it still resolves to the line's
    // picture column.
    t.bands << Band(ReportBand::MasterData, 12, {Picture(QStringLiteral(" 图片 "), 0, 0)}, QStringLiteral("frUserDataset1"));
    saveFormat(QStringLiteral("图片"), t);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    printFromMenu(form, QStringLiteral("图片"));
    QVector<QImage> images;
    for (const PreparedItem &item : part(form)->frReport1.prepared().pages[0].items)
        if (item.kind == PreparedItem::Image)
            images << item.image;
    // Two signatures (the third operator's 3 bytes are no picture) and line 2's picture; line 1 has none.
    ASSERT_EQ(images.size(), 3);
    // Both signature objects that resolve print the 40 by 20 signature, whether the name is
    // literal or taken from [客户].
    EXPECT_EQ(images[0].size(), QSize(40, 20));
    EXPECT_EQ(images[1].size(), QSize(40, 20));
    EXPECT_EQ(images[2].size(), QSize(30, 30));
}

struct SaveRuleCase {
    // Value stored under DJPRINT in CONFIG before the form opens.
    const char *setting;  // DJPRINT
    bool stored;          // a stored bill (else a new one)
    DialogService::Answer answer;
    // Whether the save question is expected.
    bool asked;
    bool printed;
    // Customer text the printed report must show.
    const char *printedCustomer;
    const char *storedCustomer;  // 客户 in the database afterwards ("" = no row)
};

// Printed in the test's name: the same text on every run (the bytes of the struct hold pointers).
void PrintTo(const SaveRuleCase &c, std::ostream *os)
{
    *os << "DJPRINT=" << c.setting << (c.stored ? " stored" : " new") << " answer=" << int(c.answer);
}

// Runs the same test over each row of the DJPRINT table.
class PrintSaveRule : public BillPrinting, public ::testing::WithParamInterface<SaveRuleCase> {};

TEST_P(PrintSaveRule, DecidesWhetherChangesAreSavedBeforeThePrint)
{
    const SaveRuleCase c = GetParam();
    db.exec(QStringLiteral("INSERT INTO CONFIG VALUES('DJPRINT', ?)"), {QString::fromUtf8(c.setting)});
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    if (c.stored)
        storeBill(QStringLiteral("PD001"), QStringLiteral("旧客户"), 2);
    TfdPrintBill *form = openBill(c.stored ? QStringLiteral("PD001") : QString());
    ASSERT_TRUE(form);
    if (!c.stored) {
        // A new bill gets a number and one key cell, so it has data to save and print.
        form->DanJiHao->setText(QStringLiteral("PD001"));
        form->Grid1->SetNewCells(0, 1, QStringLiteral("A-1"));
    }
    typeCustomer(form, QStringLiteral("新客户"));
    ASSERT_TRUE(form->IsModified());
    dialogs.answers.enqueue(c.answer);
    printFromMenu(form, QStringLiteral("送货单"));

    EXPECT_EQ(dialogs.questions.size(), c.asked ? 1 : 0);
    EXPECT_TRUE(dialogs.infos.isEmpty()) << dialogs.infos.join(QLatin1Char('|')).toStdString();
    if (c.asked) {
        EXPECT_EQ(dialogs.questions.value(0), QStringLiteral("单据数据已改动,是否保存这张单据"));
    }
    EXPECT_EQ(printer.printed, c.printed ? 1 : 0);
    if (c.printed) {
        EXPECT_TRUE(AllTexts(part(form)->frReport1.prepared()).contains(QStringLiteral("客户:") + QString::fromUtf8(c.printedCustomer)));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 客户 FROM TESTPD WHERE 单号='PD001'")), QString::fromUtf8(c.storedCustomer));
    // The count is checked only when the printed state was also stored.
    if (c.printed && QString::fromUtf8(c.storedCustomer) == QString::fromUtf8(c.printedCustomer)) {
        EXPECT_EQ(printCount(QStringLiteral("PD001")), QStringLiteral("1"));
    }
    // The form stays modified unless the print went ahead with a setting other than 2: a saved or
    // discarded change leaves it clean, while 2 prints the typed values and keeps them unsaved.
    EXPECT_EQ(form->IsModified(), !c.printed || QString::fromUtf8(c.setting) == QLatin1String("2"));
}

// With 0 the operator is asked: Yes saves then prints, No prints the stored bill, and Cancel
// prints nothing. With 1 the bill is saved without a question. With 2 the typed values print
// without saving. The unknown 7 behaves like 0. A new bill answered No is not printed.
INSTANTIATE_TEST_SUITE_P(
    DJPRINT, PrintSaveRule,
    ::testing::Values(SaveRuleCase{"0", true, DialogService::Yes, true, true, "新客户", "新客户"},
                      SaveRuleCase{"0", true, DialogService::No, true, true, "旧客户", "旧客户"},
                      SaveRuleCase{"0", true, DialogService::Cancel, true, false, "", "旧客户"},
                      SaveRuleCase{"1", true, DialogService::Yes, false, true, "新客户", "新客户"},
                      SaveRuleCase{"2", true, DialogService::Yes, false, true, "新客户", "旧客户"},
                      SaveRuleCase{"7", true, DialogService::No, true, true, "旧客户", "旧客户"},
                      SaveRuleCase{"0", false, DialogService::No, true, false, "", ""},
                      SaveRuleCase{"1", false, DialogService::Yes, false, true, "新客户", "新客户"},
                      SaveRuleCase{"2", false, DialogService::Yes, false, true, "新客户", ""}));

TEST_F(BillPrinting, PanelPreviewCountsThePrintOfThePreviewWindow)
{
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    saveFormat(QStringLiteral("备用"), ReportTemplate());
    storeBill(QStringLiteral("PD001"), QStringLiteral("O'Brien"), 2);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    BillPrintPart *print = part(form);
    bool formatButtonHidden = false;
    QString selectedAtShow;
    // The outer handler acts on the formats panel and the nested one on the preview window that
    // the panel's preview button opens.
    WhenModal([&](QWidget *panel) {
        selectedAtShow = print->SelectedFormat();
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("打印格式"));
        print->listPrint->setCurrentRow(1);  // 送货单
        WhenModal([&](QWidget *window) {
            auto *preview = qobject_cast<TprtPreview *>(window);
            ASSERT_TRUE(preview);
            formatButtonHidden = preview->btnPrintFormat->isHidden();
            // Print opens the print dialog, which the test printer cancels.
            QTest::mouseClick(preview->Print, Qt::LeftButton);  // the operator cancels the print dialog
            QTest::mouseClick(preview->ExitButton, Qt::LeftButton);
        });
        QTest::mouseClick(print->btnPreview, Qt::LeftButton);
        QTest::mouseClick(print->btnExit, Qt::LeftButton);
    });
    // Clicking the print button itself, not its menu arrow, opens the formats panel.
    QTest::mouseClick(form->PrintButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    // The panel opens with the first listed format selected.
    EXPECT_EQ(selectedAtShow, QStringLiteral("备用"));
    EXPECT_TRUE(formatButtonHidden);
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(printer.printed, 0);
    EXPECT_EQ(RowTexts(print->frReport1.prepared()).size(), 2);
    // The cancelled print in the preview still raises the counter to 1 and writes no file.
    EXPECT_EQ(printCount(QStringLiteral("PD001")), QStringLiteral("1"));
    // Once the panel closes, Panel9000 is hidden and handed back to the form.
    EXPECT_FALSE(form->Panel9000->isVisible());
    EXPECT_EQ(form->Panel9000->parentWidget(), form);
}

TEST_F(BillPrinting, PanelManagesFormatsInPrints)
{
    storeBill(QStringLiteral("PD001"), QStringLiteral("甲"), 1);
    // A format of another owner, which must be neither listed nor touched.
    db.exec(QStringLiteral("INSERT INTO PRINTS(name, owner, number) VALUES('别的单', 'fdOther', 1)"));
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    BillPrintPart *print = part(form);
    EXPECT_EQ(print->listPrint->count(), 0);
    designer.edit = [](Report &report) { report.setDesign(NoteFormat()); };

    WhenModal([&](QWidget *) {
        // Editing with an empty list is refused with an info message.
        QTest::mouseClick(print->btnEdit, Qt::LeftButton);
        // New: the default name is offered, a taken name refused, a new one designed and stored.
        dialogs.inputs.enqueue(QStringLiteral("O'Brien格式"));
        QTest::mouseClick(print->btnAdd, Qt::LeftButton);
        // The same name a second time is refused, with 格式已存在; the third add stores 送货单.
        dialogs.inputs.enqueue(QStringLiteral("O'Brien格式"));
        QTest::mouseClick(print->btnAdd, Qt::LeftButton);
        dialogs.inputs.enqueue(QStringLiteral("送货单"));
        QTest::mouseClick(print->btnAdd, Qt::LeftButton);
        // Rename 送货单 to 发货单; renaming onto a taken name is refused.
        dialogs.inputs.enqueue(QStringLiteral("发货单"));
        QTest::mouseClick(print->btnRename, Qt::LeftButton);
        // Row 0 is the first stored format; renaming it onto 发货单 is refused as taken.
        print->listPrint->setCurrentRow(0);
        dialogs.inputs.enqueue(QStringLiteral("发货单"));
        QTest::mouseClick(print->btnRename, Qt::LeftButton);
        // Clear O'Brien格式: No keeps it, Yes deletes it.
        dialogs.answers.enqueue(DialogService::No);
        QTest::mouseClick(print->btnClear, Qt::LeftButton);
        dialogs.answers.enqueue(DialogService::Yes);
        // The first clear is answered No and keeps the format; the second, answered Yes, deletes
        // it.
        QTest::mouseClick(print->btnClear, Qt::LeftButton);
        // A double click on a format edits it as well.
        QListWidget *list = print->listPrint;
        const QPoint item = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
        // The double click opens the designer a third time, after the two successful adds.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
        QTest::mouseClick(print->btnExit, Qt::LeftButton);
    });
    QTest::mouseClick(form->PrintButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();

    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("没有可供编辑打印格式")});
    EXPECT_EQ(dialogs.plain, QStringList(2, QStringLiteral("格式已存在")));
    const QString clear = QStringLiteral("确认要清除报表格式 'O'Brien格式'吗?");
    EXPECT_EQ(dialogs.questions, (QStringList{QStringLiteral("请录入名称"), QStringLiteral("请录入名称"), QStringLiteral("请录入名称"),
                                              QStringLiteral("请录入新格式名称"), QStringLiteral("请录入新格式名称"), clear, clear}));
    EXPECT_EQ(designer.opened, 3);
    EXPECT_EQ(designer.ownerSeen, kOwner);
    EXPECT_EQ(designer.tagSeen, Report::DatabaseFormatTag);
    EXPECT_EQ(print->FormatNames(), QStringList{QStringLiteral("发货单")});
    // The aggregate function differs between the two databases the tests run on.
    const QString concat = TestDatabase::onPostgres() ? QStringLiteral("string_agg(name || ':' || number, ',')")
                                                      : QStringLiteral("group_concat(name || ':' || number, ',')");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM PRINTS WHERE owner=?").arg(concat), {kOwner}),
              QStringLiteral("发货单:2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINTS WHERE owner='fdOther'")), QStringLiteral("1"));
    // The drop-down menu follows the stored formats, and the renamed one prints.
    ASSERT_EQ(form->tbPrint->actions().size(), 1);
    printFromMenu(form, QStringLiteral("发货单"));
    EXPECT_EQ(printer.printed, 1);
    EXPECT_EQ(RowTexts(print->frReport1.prepared()), QStringList{QStringLiteral("行1:A-1|零件1|1|10.5")});
}

TEST_F(BillPrinting, WithoutTheModifyRightFormatsPrintButCannotBeChanged)
{
    storeBill(QStringLiteral("PD001"), QStringLiteral("甲"), 1);
    saveFormat(QStringLiteral("送货单"), NoteFormat());
    QString rights = Permissions::AdministratorString();
    // 64 | 8 is the browse-only rights value used here.
    rights[TfdPrintBill::kFunction - 1] = QChar(64 | 8);  // browse only
    db.params().setValue(QStringLiteral("quanxian"), rights);
    TfdPrintBill *form = openBill(QStringLiteral("PD001"));
    ASSERT_TRUE(form);
    BillPrintPart *print = part(form);
    bool changeButtonsOff = false;
    WhenModal([&](QWidget *) {
        // The change buttons are disabled while print stays enabled.
        changeButtonsOff = !print->btnAdd->isEnabled() && !print->btnEdit->isEnabled() && !print->btnRename->isEnabled()
                           && !print->btnClear->isEnabled() && print->btnPrint->isEnabled();
        // A double click on a format would edit it: refused.
        QListWidget *list = print->listPrint;
        const QPoint item = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
        // A double click would edit the format, and it is refused with the missing-right message.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
        QTest::mouseClick(print->btnPrint, Qt::LeftButton);
        QTest::mouseClick(print->btnExit, Qt::LeftButton);
    });
    QTest::mouseClick(form->PrintButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(changeButtonsOff);
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("没有修改打印格式的权限")});
    EXPECT_EQ(designer.opened, 0);
    EXPECT_EQ(printer.printed, 1);
    // Renaming and clearing reached another way are refused as well.
    print->listPrint->setCurrentRow(0);
    dialogs.inputs.enqueue(QStringLiteral("改过"));
    // Calling rename and clear directly is refused too, so the stored name stays.
    print->RenameFormat();
    dialogs.answers.enqueue(DialogService::Yes);
    print->ClearFormat();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT name FROM PRINTS WHERE owner=?"), {kOwner}), QStringLiteral("送货单"));
}

TEST(SelectSqlText, PlaceholdersAndTheirLiteralsBecomeBoundValues)
{
    // Evaluates only 客户; any other expression yields "?".
    auto value = [](const QString &expression) { return expression == QStringLiteral("客户") ? QStringLiteral("O'Brien") : QStringLiteral("?"); };
    QString sql;
    QVariantList values;
    // A bare placeholder becomes a bound ?, and a quoted literal holding a placeholder becomes one
    // bound value without its quotes ('[客户]%' binds the customer plus %). A plain literal such as
    // 'x''y' stays in the text.
    ASSERT_TRUE(BillPrintValues::BindStatement(QStringLiteral("SELECT a FROM t WHERE b=[客户] AND c='x''y' AND d='[客户]%'"),
                                               value, sql, values));
    EXPECT_EQ(sql, QStringLiteral("SELECT a FROM t WHERE b=? AND c='x''y' AND d=?"));
    EXPECT_EQ(values, (QVariantList{QStringLiteral("O'Brien"), QStringLiteral("O'Brien%")}));
    // A single SELECT with a trailing semicolon and spaces is accepted.
    EXPECT_TRUE(BillPrintValues::BindStatement(QStringLiteral(" select a from t; "), value, sql, values));
    // Rejected: a second statement after the semicolon, a statement that is not a SELECT, and an
    // unclosed quote.
    EXPECT_FALSE(BillPrintValues::BindStatement(QStringLiteral("SELECT a FROM t; DROP TABLE t"), value, sql, values));
    EXPECT_FALSE(BillPrintValues::BindStatement(QStringLiteral("UPDATE t SET a=1"), value, sql, values));
    EXPECT_FALSE(BillPrintValues::BindStatement(QStringLiteral("SELECT a FROM t WHERE b='open"), value, sql, values));
}

} // namespace
