/*
 * Exercises a report form built on TfbiaoBaseClass2 through ReportFixture: opening it in the MDI
 * area, narrowing it with quick and user conditions, refusing conditions that could write or that
 * name unknown columns, and printing, previewing and exporting the grid. Modal dialogs are handled
 * by callbacks handed to WhenModal before the key or action that opens them, and the fixture
 * records messages, printer output and designer calls for the checks. Standalone tests cover
 * IsSafeReportStatement and the read-only scope of the connection pool.
 */
#include "reportfixture.h"
#include "reportforms.h"

#include "baobiaobaseclass2.h"
#include "cdbinplacecombogrid.h"
#include "conditionparser.h"
#include "formopening.h"
#include "functiontag.h"
#include "preparedreport.h"
#include "prtpreview.h"
#include "reportpreviewview.h"
#include "reportstatement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {

using ReportForm = ReportFixture;

// Every text item of the printed pages.
QStringList PrintedTexts(const PreparedReport &report)
{
    // Walks every page of the prepared report and keeps only text items, in page order and then
    // item order.
    QStringList out;
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Text)
                out << item.text;
    return out;
}

// The cells of the first worksheet of an .xlsx file: "A1" → (text, stored as a number).
QMap<QString, QPair<QString, bool>> SheetCells(const QString &path)
{
    QMap<QString, QPair<QString, bool>> cells;
    QuaZip zip(path);
    // A file that cannot be opened as a zip, or that has no first worksheet, yields an empty map,
    // so every looked-up cell comes back as a default pair.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")))
        return cells;
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QString ref;
    bool inlineText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Each c element starts a cell: r gives its reference such as A2, and t=inlineStr marks
        // inline text.
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            inlineText = xml.attributes().value(QLatin1String("t")) == QLatin1String("inlineStr");
        } else if (xml.name() == QLatin1String("v")) {
            // A v element holds the cell's stored value and is recorded with the number flag set.
            cells[ref] = {xml.readElementText(), true};
        } else if (xml.name() == QLatin1String("t") && inlineText) {
            // Inline text sits in a t element; t elements belonging to other cells are skipped
            // through the inlineText flag.
            cells[ref] = {xml.readElementText(), false};
        }
    }
    return cells;
}

} // namespace

TEST_F(ReportForm, OpensFilledAndAQuickConditionTypedInTheDialogNarrowsTheList)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    // Opening fills the grid at once with all three customers, in this order.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("客户一览表"));
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")),
              (QStringList{QStringLiteral("张'三"), QStringLiteral("李四"), QStringLiteral("王五")}));

    WhenModal([form](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置查询条件"));
        ClickAndType(form->eRegion, QStringLiteral("华东"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // F3 in the grid opens the condition dialog, so the callback must be registered before the key
    // press.
    QTest::keyClick(form->Grid1, Qt::Key_F3);

    EXPECT_FALSE(form->grpQuery->isVisible());
    // The quick condition has no blank before the equals sign and one after the closing quote,
    // unlike the conditions built on the user page.
    EXPECT_EQ(form->Condition(), QStringLiteral("区域= '华东' ")) << "the operator's form leaves one blank at the end";
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")), (QStringList{QStringLiteral("张'三"), QStringLiteral("王五")}));

    // A name typed with its quote.
    WhenModal([form](QWidget *) {
        // A quick value that contains a single quote still narrows the list to the one customer.
        ClickAndType(form->eName, QStringLiteral("张'"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    activateArea();
    QTest::keyClick(form->Grid1, Qt::Key_F3);
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")), QStringList{QStringLiteral("张'三")});
    // No message of any kind may have been shown along the way.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(ReportForm, UserConditionWithAQuotedValueFindsTheCustomerAndConnectorsFollowTheRules)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    WhenModal([form](QWidget *) {
        Click(form->radUser);
        ASSERT_TRUE(form->grpUser->isVisible());
        form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("客户名")));
        ClickAndType(form->cValue, QStringLiteral("张'三"));
        Click(form->bAdd);
        // On the user page a text value is quoted and its own quote is doubled.
        EXPECT_EQ(form->Condition(), QStringLiteral("客户名 = '张''三'"));
        // A second condition needs a connector.
        form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("预收款")));
        form->cIsValue->setCurrentIndex(form->cIsValue->findText(QStringLiteral("否")));
        form->cLogic->setCurrentIndex(form->cLogic->findText(QStringLiteral(">")));
        form->cValue->clear();
        ClickAndType(form->cValue, QStringLiteral("0"));
        Click(form->bAdd);
        // With a condition already present and no connector chosen, Add does not append the second
        // one.
        EXPECT_EQ(form->Condition(), QStringLiteral("客户名 = '张''三'"));
        Click(form->radOr);
        // Choosing OR keeps the earlier choice in cIsValue, and that choice is what leaves the 0
        // unquoted in the condition.
        EXPECT_EQ(form->cIsValue->currentText(), QStringLiteral("否"));
        Click(form->bAdd);
        EXPECT_EQ(form->Condition(), QStringLiteral("客户名 = '张''三' OR 预收款 > 0"));
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();

    // The refused second Add shows exactly one plain message.
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("已经存在条件,关联条件不能为空值")});
    // The confirmed OR condition still lets all three customers through.
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")),
              (QStringList{QStringLiteral("张'三"), QStringLiteral("李四"), QStringLiteral("王五")}));

    WhenModal([form](QWidget *) {
        // BitBtn3 empties the condition built so far, as the next check shows.
        Click(form->BitBtn3);
        EXPECT_TRUE(form->Condition().isEmpty());
        form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("客户名")));
        form->cIsValue->setCurrentIndex(form->cIsValue->findText(QStringLiteral("是")));
        form->cLogic->setCurrentIndex(0);
        form->cValue->clear();
        ClickAndType(form->cValue, QStringLiteral("张'三"));
        // radFull is clicked before Add; once confirmed, the condition leaves only the one
        // customer.
        Click(form->radFull);
        Click(form->bAdd);
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")), QStringList{QStringLiteral("张'三")});
}

TEST_F(ReportForm, ChoosingAFieldOffersItsDistinctValuesUpToBBYS)
{
    // BBYS caps how many distinct values a field's list offers: with 1 the region list has a
    // single entry.
    db.params().setValue(QStringLiteral("BBYS"), QStringLiteral("1"));
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("区域")));
    EXPECT_EQ(form->cValue->GetItems().size(), 1);
    db.params().setValue(QStringLiteral("BBYS"), QString());
    // Choosing another field and then the region again reloads the list; with BBYS empty both
    // regions appear.
    form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("客户代码")));
    form->cField->setCurrentIndex(form->cField->findText(QStringLiteral("区域")));
    EXPECT_EQ(form->cValue->GetItems(), (QStringList{QStringLiteral("华东"), QStringLiteral("华南")}));
}

TEST_F(ReportForm, ATypedConditionThatTriesToWriteIsRefusedAndTheLogStaysIntact)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    const int before = logRows();
    // The fixture's LOG table starts with four rows, and the count is compared again after each
    // refused condition.
    ASSERT_EQ(before, 4);
    WhenModal([form](QWidget *) {
        Click(form->radUser);
        // The semicolon is what the refusal message names for this text.
        ClickAndType(form->meoLogic, QStringLiteral("区域 = '华东'; DELETE FROM LOG"));
        Click(form->BitBtn1);
    });
    form->aAdvance->trigger();

    EXPECT_EQ(dialogs.infos, QStringList{RefusedConditionMessage(QStringLiteral(";"))});
    EXPECT_EQ(logRows(), before);
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")).size(), 3) << "the grid keeps what it showed";

    // Given through the opener, the same text is refused as well.
    dialogs.infos.clear();
    OpenFormByName(QStringLiteral("TfbTestCustomers"), QStringLiteral("1=1; DELETE FROM LOG"), false);
    EXPECT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(logRows(), before);
}

TEST_F(ReportForm, AConditionNamingNoColumnOfTheReportIsRefusedAndKeepsTheGrid)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    form->SetCondition(QStringLiteral("没有的列 = 1"));
    form->aRefresh->trigger();
    // The unknown column is named in the message, and the grid keeps its three rows.
    EXPECT_EQ(dialogs.infos, QStringList{RefusedConditionMessage(QStringLiteral("没有的列"))});
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")).size(), 3);
}

struct StatementCase {
    const char *sql;
    bool safe;
};

TEST(ReportStatement, OnlyOneStatementWithoutWritingKeywordsOutsideQuotesRuns)
{
    // Text inside single or double quotes, including a doubled quote, is passed over when looking
    // for semicolons, comments and writing words. Comments, an unclosed quote, INTO and a trailing
    // keyword in any case are refused, while delete inside delete_flag is not a keyword. In the
    // E'...' case the backslash escapes the quote, so the semicolon and DELETE that follow lie
    // outside the string.
    const StatementCase cases[] = {
        {"客户名 = '张''三'", true},
        {"描述 = 'a;b -- c /* d */ DELETE'", true},
        {"编号 IN (SELECT 编号 FROM LOG WHERE 类型 = 'x')", true},
        {"update_time > 0 AND \"DELETE;\" = 1", true},
        {"1=1; DELETE FROM LOG", false},
        {"1=1 -- ", false},
        {"1=1 /* */", false},
        {"描述 = 'unclosed", false},
        {"描述 = E'\\'; DELETE FROM LOG; SELECT '", false},
        {"1=1 UNION SELECT 1 INTO 新表", false},
        {"1=1 OR (delete_flag = 0)", true},
        {"x = 1 Drop", false},
    };
    for (const StatementCase &c : cases)
        EXPECT_EQ(IsSafeReportStatement(QString::fromUtf8(c.sql)), c.safe) << c.sql;
}

TEST_F(ReportForm, AReportStatementRunsReadOnly)
{
    {
        // While ReadOnlyScope lives the pool refuses a DELETE; once it goes out of scope writes
        // work again, as the single-row delete shows.
        ReadOnlyScope readOnly(db.pool());
        EXPECT_FALSE(db.pool().ExecuteStatement(QStringLiteral("DELETE FROM LOG")));
    }
    EXPECT_EQ(logRows(), 4);
    EXPECT_TRUE(db.pool().ExecuteStatement(QStringLiteral("DELETE FROM LOG WHERE 编号=1")));
    EXPECT_EQ(logRows(), 3);
}

TEST_F(ReportForm, FirstPrintCopiesTheDefaultTemplateAndPrintsTheGrid)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    // The report's own template is named after its class without the leading T, in the cfg
    // directory under the fixture's home.
    const QString own = home(QStringLiteral("cfg/fbTestCustomers.frf"));
    ASSERT_FALSE(QFile::exists(own));
    printer.outputFile = home(QStringLiteral("report.pdf"));

    // F8 in the grid prints; with no own template yet, the shared biaoBaseClass.frf is first
    // copied to it byte for byte.
    QTest::keyClick(form->Grid1, Qt::Key_F8);

    ASSERT_TRUE(QFile::exists(own));
    QFile copy(own), standard(home(QStringLiteral("cfg/biaoBaseClass.frf")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && standard.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), standard.readAll());
    EXPECT_EQ(printer.prints, 1);
    QFile pdf(printer.outputFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // printer.outputFile sends the print to a PDF file, which is checked by its header.
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    const QStringList texts = PrintedTexts(form->frReport.prepared());
    // The printed texts hold the page head and title, the column captions and the cells, with
    // numbers shown to two decimals.
    for (const char *expected : {"维诺机械有限公司", "客户一览表", "客户名", "区域", "预收款", "张'三", "华南", "100.50", "200.00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // Numbers print right-aligned, texts left-aligned.
    for (const PreparedPage &page : form->frReport.prepared().pages)
        for (const PreparedItem &item : page.items) {
            if (item.text == QLatin1String("100.50")) {
                EXPECT_TRUE(item.style.alignment & Qt::AlignRight);
            }
            if (item.text == QLatin1String("李四")) {
                EXPECT_TRUE(item.style.alignment & Qt::AlignLeft);
            }
        }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

    // The designer works on the report's own template from now on.
    form->aSetFormat->trigger();
    EXPECT_EQ(designer.opened, 1);
    EXPECT_EQ(designer.fileName, own);
}

TEST_F(ReportForm, PreviewShowsTheSharedPreviewWindowWithTheFormatButton)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    bool seen = false;
    // The preview opens modally as a TprtPreview, and for a report it has no bill form.
    WhenModal([this, &seen](QWidget *window) {
        auto *preview = qobject_cast<TprtPreview *>(window);
        ASSERT_NE(preview, nullptr);
        seen = true;
        // The test screen is too narrow for the whole tool bar: widen the window.
        preview->showNormal();
        preview->resize(1600, 600);
        QCoreApplication::processEvents();
        EXPECT_FALSE(preview->btnPrintFormat->isHidden());
        EXPECT_EQ(preview->billForm(), nullptr);
        // The preview already holds at least one prepared page before anything is printed.
        EXPECT_GT(preview->frPreview1->pageCount(), 0);
        // Its print format button opens the designer once, and ExitButton then closes the preview.
        QTest::mouseClick(preview->btnPrintFormat, Qt::LeftButton);
        EXPECT_EQ(designer.opened, 1);
        Click(preview->ExitButton);
    });
    form->aPreview->trigger();
    // seen proves the callback ran, because a failing ASSERT inside it only returns from the
    // lambda.
    EXPECT_TRUE(seen);
}

TEST_F(ReportForm, WithoutAnyTemplateNothingIsPrinted)
{
    // With the shared template removed and no own copy, printing stops with a plain message and
    // the printer is never reached.
    QFile::remove(home(QStringLiteral("cfg/biaoBaseClass.frf")));
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    form->aPrint->trigger();
    EXPECT_EQ(dialogs.plain, QStringList{QStringLiteral("不存在打印格式文件,请在打印格式中创建它")});
    EXPECT_EQ(printer.prints, 0);
}

TEST_F(ReportForm, WithoutThePrintRightPrintingIsDisabledButTheRestWorks)
{
    // Code 3 in all 40 positions sets bits 0 and 1 only, so function 30 lacks the print bit.
    QString rights(40, QChar(1 + 2));  // enter and modify, no print right
    db.params().setValue(QStringLiteral("quanxian"), rights);
    // The form is made outside the MDI area with its tag set before FormCreate, after which the
    // rights are checked, and it is deleted by hand.
    auto *form = new TfbTestCustomers;
    SetObjectTag(form, 30);
    form->FormCreate();
    for (QAction *a : {form->aPreview, form->aPrint, form->aSetFormat})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : {form->aRefresh, form->aAdvance, form->aExportSys, form->aExit})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    delete form;
}

TEST_F(ReportForm, ExportWritesASpreadsheetOrACommaSeparatedFile)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    const QString xlsx = home(QStringLiteral("客户.xlsx"));
    // The save dialog is answered from a queue; only the file extension differs between the two
    // exports, and it decides the format.
    dialogs.fileNames.enqueue(xlsx);
    form->aExportSys->trigger();
    const auto cells = SheetCells(xlsx);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).first, QStringLiteral("客户名"));
    EXPECT_EQ(cells.value(QStringLiteral("C1")).first, QStringLiteral("预收款"));
    // Text cells are stored as inline strings and numbers as values, with the two decimals kept.
    EXPECT_EQ(cells.value(QStringLiteral("A2")), qMakePair(QStringLiteral("张'三"), false));
    EXPECT_EQ(cells.value(QStringLiteral("C2")), qMakePair(QStringLiteral("100.50"), true));
    EXPECT_EQ(cells.value(QStringLiteral("A4")).first, QStringLiteral("王五"));

    const QString csv = home(QStringLiteral("客户.csv"));
    dialogs.fileNames.enqueue(csv);
    form->aExportSys->trigger();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The CSV may start with a byte order mark and use CRLF line ends, so both are stripped before
    // splitting into lines.
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    // A header line plus one line per customer.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("客户名,区域,预收款"));
    // Numbers go unquoted, and the quote inside a name is kept as it is.
    EXPECT_EQ(lines[1], QStringLiteral("张'三,华东,100.50"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(ReportForm, TemplateVariablesReadColumnsOfThePrintedLineSessionValuesAndComponentProperties)
{
    // The report's own template: the standard one with three more texts.
    QFile standard(home(QStringLiteral("cfg/biaoBaseClass.frf")));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(standard.readAll());
    // Both replacements anchor on text of the shared template: the first adds a text after the
    // title, the second a text after the cell text.
    text.replace(QStringLiteral("[title]</text>"),
                 QStringLiteral("[title]</text><text name=\"First\" x=\"0\" y=\"18\" w=\"90\" h=\"6\">首行:[客户名] [Title@text] [username]</text>"));
    text.replace(QStringLiteral("wrap=\"0\" frame=\"15\" frameWidth=\"0.2\">[cell]</text>"),
                 QStringLiteral("wrap=\"0\" frame=\"15\" frameWidth=\"0.2\">[cell]</text><text name=\"Line\" x=\"150\" y=\"0\" w=\"40\" h=\"7\">行:[客户名]</text>"));
    QFile own(home(QStringLiteral("cfg/fbTestCustomers.frf")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(text.toUtf8());
    own.close();
    // username is set as a session value so the template's [username] can read it.
    db.params().setValue(QStringLiteral("username"), QStringLiteral("管理员"));

    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    printer.outputFile = home(QStringLiteral("v.pdf"));
    form->aPrint->trigger();
    const QStringList texts = PrintedTexts(form->frReport.prepared());
    // Outside the per-line texts, [客户名] takes the first row, [Title@text] reads the Title
    // component's text and [username] reads the session value.
    EXPECT_TRUE(texts.contains(QStringLiteral("首行:张'三 客户一览表 管理员"))) << texts.join('|').toStdString();
    for (const char *line : {"行:张'三", "行:李四", "行:王五"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line;
}

TEST_F(ReportForm, OpenedWithAConditionTheReportShowsItsRowsOrClosesWhenEmptyAsAsked)
{
    auto *form = dynamic_cast<TfbTestCustomers *>(
        OpenFormByName(QStringLiteral("TfbTestCustomers"), QStringLiteral("区域 = '华南'"), true));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Condition(), QStringLiteral("区域 = '华南'"));
    EXPECT_EQ(gridColumn(form, QStringLiteral("客户名")), QStringList{QStringLiteral("李四")});
    closeAll();
    EXPECT_EQ(OpenFormByName(QStringLiteral("TfbTestCustomers"), QStringLiteral("区域 = '华北'"), true), nullptr);
    closeAll();
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(ReportForm, ActivatingTheFormRunsItsActivateHook)
{
    auto *form = open<TfbTestCustomers>(QStringLiteral("TfbTestCustomers"));
    ASSERT_NE(form, nullptr);
    auto *list = open<TfbTestLogList>(QStringLiteral("TfbTestLogList"));
    ASSERT_NE(list, nullptr);
    const int before = form->activations;
    // Each switch back to the form's subwindow runs its activate hook once, counted in
    // activations.
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
    EXPECT_EQ(form->activations, before + 1);
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(list->parentWidget()));
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
    EXPECT_EQ(form->activations, before + 2);
}
