/*
 * Drives the report designer the way an operator would: it triggers named actions, types into the
 * inspector, drags and presses keys on the canvas, and then checks the Report design that results.
 * The Designer fixture owns a fake dialog service, the designer service, the report and a designer
 * built on them, so each test starts from an empty template. Dialog answers, inputs and file names
 * are queued on the fake before the action that will ask for them. Before any mouse work the
 * canvas is resized to its size hint so that object and band rectangles fall on the widget, and
 * distances are converted from millimetres with pixelsPerMm.
 */
#include "reportbuilders.h"

#include "designercanvas.h"
#include "designerinspector.h"
#include "fakedialogservice.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "reportsavehandler.h"
#include "templateformat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Presses at from, sends one move and releases at to. The move is a hand-built QMouseEvent so that
// its buttons state carries the left button, as it would during a real drag.
void dragMouse(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

class Designer : public ::testing::Test {
protected:
    // Picks the kind in the band-kind combo by its item data, which is the enum value as an int,
    // and then adds the band. A kind that is not in the list gives findData -1, and that leaves
    // the combo with no current item.
    void addBand(ReportBand::Kind kind)
    {
        designer.bandKinds()->setCurrentIndex(designer.bandKinds()->findData(int(kind)));
        designer.action(QStringLiteral("aAddBand"))->trigger();
    }

    // Members are built in declaration order, so the dialog fake exists before the designer and is
    // destroyed after it.
    FakeDialogService dialogs;
    ReportDesignerService service;
    Report report;
    // Built after report and service, because it is given references to both.
    ReportDesigner designer{report, service};
    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Designer, OperatorBuildsABandWithATextObject)
{
    addBand(ReportBand::ReportTitle);
    addBand(ReportBand::MasterData);
    ASSERT_EQ(report.design().bands.size(), 2);
    EXPECT_EQ(report.design().bands[0].kind, ReportBand::ReportTitle);
    EXPECT_EQ(report.design().bands[1].kind, ReportBand::MasterData);
    // With no datasets registered on the report, a new MasterData band gets "RowDataSet" as its
    // source.
    EXPECT_EQ(report.design().bands[1].dataset, QStringLiteral("RowDataSet"));

    // The text object goes into the selected band, and that is the band added last, index 1.
    designer.action(QStringLiteral("aAddText"))->trigger();
    DesignerCanvas *canvas = designer.canvas();
    ASSERT_EQ(canvas->selectedBand(), 1);
    // This reference into the band's object vector stays valid only while no objects are added to
    // or removed from that band.
    ReportObject &object = report.design().bands[1].objects[0];

    QPlainTextEdit *text = designer.inspector()->textEdit();
    text->clear();
    // Each keystroke reaches the object at once, without any apply step.
    QTest::keyClicks(text, QStringLiteral("[cell]"));
    EXPECT_EQ(object.text, QStringLiteral("[cell]"));
    designer.inspector()->objectWidth()->setValue(45);
    EXPECT_DOUBLE_EQ(object.rect.width(), 45);
    // Index 2 of the horizontal alignment combo is the entry that sets Qt::AlignRight.
    designer.inspector()->horizontalAlignment()->setCurrentIndex(2);
    EXPECT_TRUE(object.style.alignment & Qt::AlignRight);
    EXPECT_TRUE(designer.isModified());
}

TEST_F(Designer, MouseMovesAndResizesKeyboardNudgesAndDeletes)
{
    addBand(ReportBand::MasterData);
    designer.action(QStringLiteral("aAddText"))->trigger();
    DesignerCanvas *canvas = designer.canvas();
    canvas->resize(canvas->sizeHint());
    const ReportObject &object = report.design().bands[0].objects[0];
    const double scale = canvas->pixelsPerMm();

    const QRect before = canvas->objectRect(0, 0);
    // The text object starts at x 0, so a 20 mm drag of its centre puts x near 20. The 0.5 mm
    // tolerance absorbs the rounding to whole pixels.
    dragMouse(canvas, before.center(), before.center() + QPoint(qRound(20 * scale), 0));
    EXPECT_NEAR(object.rect.x(), 20.0, 0.5);
    EXPECT_NEAR(object.rect.y(), 0.0, 0.5);

    const QRect moved = canvas->objectRect(0, 0);
    // Grabbing the bottom-right corner resizes rather than moves. After a 10 mm drag the width is
    // expected at 40, which means a new text object starts 30 mm wide.
    dragMouse(canvas, moved.bottomRight(), moved.bottomRight() + QPoint(qRound(10 * scale), 0));
    EXPECT_NEAR(object.rect.width(), 40.0, 0.5);

    const double x = object.rect.x();
    // An arrow key nudges the selected object by exactly 1 mm. With Shift held, Down changes the
    // height instead of the position.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(object.rect.x(), x + 1);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(object.rect.height(), 7);

    // Delete removes the selected object from its band.
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_TRUE(report.design().bands[0].objects.isEmpty());
}

TEST_F(Designer, DraggingAnObjectIntoAnotherBandMovesItThere)
{
    addBand(ReportBand::PageHeader);
    addBand(ReportBand::MasterData);
    // A band index with object -1 selects the band alone, so the new text lands in the page
    // header, band 0.
    designer.canvas()->select(0, -1);
    designer.action(QStringLiteral("aAddText"))->trigger();
    DesignerCanvas *canvas = designer.canvas();
    canvas->resize(canvas->sizeHint());
    const QRect from = canvas->objectRect(0, 0);
    const QRect target = canvas->bandRect(1);
    // The drag starts at the object's centre, so this drop point puts the object's top edge 2 px
    // inside band 1. The x coordinate is kept.
    dragMouse(canvas, from.center(), QPoint(from.center().x(), target.top() + from.height() / 2 + 2));
    EXPECT_TRUE(report.design().bands[0].objects.isEmpty());
    ASSERT_EQ(report.design().bands[1].objects.size(), 1);
    // After the move the position is relative to the new band, so it is never negative.
    EXPECT_GE(report.design().bands[1].objects[0].rect.y(), 0.0);
}

TEST_F(Designer, DoubleClickEditsTheTextAndBandsAreRemoved)
{
    addBand(ReportBand::ReportTitle);
    designer.action(QStringLiteral("aAddText"))->trigger();
    DesignerCanvas *canvas = designer.canvas();
    canvas->resize(canvas->sizeHint());
    // The double-click asks for the new text through the dialog service, so the answer must be
    // queued first.
    dialogs.inputs.enqueue(QStringLiteral("送货单"));
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->objectRect(0, 0).center());
    EXPECT_EQ(report.design().bands[0].objects[0].text, QStringLiteral("送货单"));

    // With only the band selected and no object, aDeleteBand removes the whole band.
    canvas->select(0, -1);
    designer.action(QStringLiteral("aDeleteBand"))->trigger();
    EXPECT_TRUE(report.design().bands.isEmpty());
}

TEST_F(Designer, ColumnBandCaptionHasARowOfItsOwnAboveTheBands)
{
    addBand(ReportBand::ReportTitle);
    addBand(ReportBand::MasterData);
    addBand(ReportBand::ColumnData);
    const QVector<ReportBand> &bands = report.design().bands;
    ASSERT_EQ(bands.size(), 3);
    ASSERT_EQ(bands[0].kind, ReportBand::ReportTitle);
    ASSERT_EQ(bands[2].kind, ReportBand::ColumnData);
    EXPECT_EQ(bands[2].left, 0);  // the stripe starts where the band captions start
    DesignerCanvas *canvas = designer.canvas();
    canvas->resize(canvas->sizeHint());

    // The column band's caption gets its own rectangle, separate from the captions of the other
    // bands.
    const QRect column = canvas->captionRect(2);
    ASSERT_FALSE(column.isEmpty());
    EXPECT_TRUE(canvas->rect().contains(column));
    for (int b : {0, 1}) {
        EXPECT_FALSE(column.intersects(canvas->captionRect(b))) << b;
        EXPECT_FALSE(column.intersects(canvas->bandRect(b))) << b;
    }
    // The stripe still crosses every band, captions included.
    EXPECT_LE(canvas->bandRect(2).top(), canvas->captionRect(0).top());
    EXPECT_GE(canvas->bandRect(2).bottom(), canvas->bandRect(1).bottom());

    // On screen: the column caption's blue text is in its own row, none of it on the title's caption.
    const QImage picture = canvas->grab().toImage();
    // Counts bluish pixels: red below 160 and blue more than 60 above red. White, grey and black
    // pixels never match.
    auto blueTextIn = [&](const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() < 160 && c.blue() - c.red() > 60)
                    ++count;
            }
        return count;
    };
    EXPECT_GT(blueTextIn(column), 0);
    // Zero here proves the column caption is not painted over the title's caption.
    EXPECT_EQ(blueTextIn(canvas->captionRect(0)), 0);

    // Each caption selects its own band.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, column.center());
    EXPECT_EQ(canvas->selectedBand(), 2);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->captionRect(0).center());
    EXPECT_EQ(canvas->selectedBand(), 0);
}

TEST_F(Designer, ClosingAModifiedTemplateAsksAndCancelKeepsItOpen)
{
    designer.show();
    addBand(ReportBand::MasterData);
    // Cancel on the "save changes?" question must abort the close, and exactly one question is
    // asked.
    dialogs.answers.enqueue(DialogService::Cancel);
    designer.action(QStringLiteral("aClose"))->trigger();
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(dialogs.questions.size(), 1);

    const QString path = dir.filePath(QStringLiteral("new.frf"));
    // Yes saves first. The report has no file name yet, so the save asks for one, which is why the
    // path is queued.
    dialogs.answers.enqueue(DialogService::Yes);
    dialogs.fileNames.enqueue(path);
    designer.action(QStringLiteral("aClose"))->trigger();
    EXPECT_FALSE(designer.isVisible());
    Report saved;
    ASSERT_TRUE(saved.loadFromFile(path));
    // The file written on close loads back into a design equal to the one in memory.
    EXPECT_EQ(saved.design(), report.design());
}

TEST_F(Designer, FailedStoreKeepsTheTemplateModifiedAndWritesNoFile)
{
    struct FailingStore : ReportSaveHandler {
        // Answers Failed for a plain save and LeftToDesigner for save-as.
        Result saveReport(Report &, const QString &, bool saveAs) override { return saveAs ? LeftToDesigner : Failed; }
    } store;
    service.setSaveHandler(&store);
    report.fileName = dir.filePath(QStringLiteral("x.frf"));
    addBand(ReportBand::MasterData);
    // With a file name set, save() must report the handler's failure, keep the modified flag and
    // create no file.
    EXPECT_FALSE(designer.save());
    EXPECT_TRUE(designer.isModified());
    EXPECT_FALSE(QFile::exists(report.fileName));
}

} // namespace

// Uses no fixture because datasets have to be registered on the report before the designer is
// constructed.
TEST(DesignerDatasets, ANewBandOffersTheDatasetsTheFormFeedsWithTheLinesPreselected)
{
    FakeDialogService dialogs;
    ReportDesignerService service;
    Report report;
    UserDataset lines{QStringLiteral("frUserDataset1")};
    UserDataset other{QStringLiteral("AttachDataSet")};
    report.addDataset(&lines);
    report.addDataset(&other);
    ReportDesigner designer{report, service};
    designer.bandKinds()->setCurrentIndex(designer.bandKinds()->findData(int(ReportBand::MasterData)));
    designer.action(QStringLiteral("aAddBand"))->trigger();
    ASSERT_EQ(report.design().bands.size(), 1);
    // The first registered dataset is preselected for the new band.
    EXPECT_EQ(report.design().bands[0].dataset, QStringLiteral("frUserDataset1"));

    QComboBox *list = designer.inspector()->bandDatasetList();
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("frUserDataset1"), QStringLiteral("AttachDataSet")}));
    EXPECT_EQ(list->currentText(), QStringLiteral("frUserDataset1"));

    // Choosing another entry of the list sets the band's source.
    designer.show();
    // The key click is only delivered to the combo once the window is exposed and the combo has
    // focus. Down moves to the next entry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(report.design().bands[0].dataset, QStringLiteral("AttachDataSet"));
}

namespace {

// The page page: "列多时自动横向" marks a portrait page that may turn; a landscape page cannot.
TEST_F(Designer, ThePageMayBeMarkedToTurnLandscapeWhenItsColumnsNeedIt)
{
    designer.show();
    QCheckBox *automatic = nullptr;
    QCheckBox *landscape = nullptr;
    // Both checkboxes are found by their label text.
    for (QCheckBox *box : designer.findChildren<QCheckBox *>()) {
        if (box->text() == QStringLiteral("列多时自动横向"))
            automatic = box;
        if (box->text() == QStringLiteral("横向"))
            landscape = box;
    }
    ASSERT_TRUE(automatic && landscape);
    ASSERT_FALSE(report.design().page.autoLandscape);
    // Clicked at x 8 so the click hits the check indicator near the left edge.
    QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(8, automatic->height() / 2));
    EXPECT_TRUE(report.design().page.autoLandscape);
    EXPECT_TRUE(designer.isModified());
    // The automatic turn is written to the template as orientation="auto".
    EXPECT_TRUE(TemplateFormat::write(report.design()).contains("orientation=\"auto\""));
    // Choosing landscape clears the automatic flag and disables its checkbox, since a landscape
    // page cannot turn.
    QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(8, landscape->height() / 2));
    EXPECT_TRUE(report.design().page.landscape);
    EXPECT_FALSE(report.design().page.autoLandscape);
    EXPECT_FALSE(automatic->isEnabled());
}

} // namespace
