// Sample business documents end to end: a delivery note laid out in the designer by an operator
// and a grid report on the delivered default template, both printed to PDF. Set
// PAXMOR_REPORT_SAMPLES to a folder to keep the PDFs for a look.
#include "reportbuilders.h"

#include "designercanvas.h"
#include "designerinspector.h"
#include "expressionexpander.h"
#include "fakedialogservice.h"
#include "numberformat.h"
#include "report.h"
#include "reportdesigner.h"
#include "reportdesignerservice.h"
#include "reportexport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The caption doubles as the variable name of the cell; x and width are in millimetres, and
// numeric columns print right aligned.
struct Column {
    const char *caption;
    double x;
    double width;
    bool numeric;
};

// The columns sit edge to edge: each x is the previous x plus its width, and the last one ends at
// 158 + 32 = 190.
const Column BillColumns[] = {
    {"序号", 0, 12, false},      {"物料编号", 12, 28, false}, {"名称规格", 40, 58, false}, {"单位", 98, 14, false},
    {"数量", 112, 22, true},     {"单价", 134, 24, true},     {"金额", 158, 32, true},
};

// The bill form's side of printing: header fields, lines, SUMG and JBIG.
class BillEnvironment : public ReportEnvironment {
public:
    QHash<QString, QString> fields;
    QVector<QStringList> lines;
    UserDataset rows{QStringLiteral("RowDataSet")};

    // Header fields win over column captions. A caption reads the current row's cell by its index
    // in BillColumns. Row 0 answers while the dataset is at eof, and padding rows past the last
    // line give empty text.
    bool getValue(const QString &name, QString &value) override
    {
        if (fields.contains(name)) {
            value = fields.value(name);
            return true;
        }
        for (int c = 0; c < int(std::size(BillColumns)); ++c)
            if (name == QString::fromUtf8(BillColumns[c].caption)) {
                const int r = rows.eof() ? 0 : rows.recNo();
                value = r < lines.size() ? lines[r].value(c) : QString();
                return true;
            }
        return false;
    }

    bool callFunction(const QString &name, const QStringList &params, QString &value) override
    {
        // SUMG strips the quotes from its caption and adds up that column over every line; padding
        // rows are left out since they have no line. An unknown caption falls through to false.
        if (name == QLatin1String("SUMG") && params.size() == 1) {
            const QString caption = ExpressionExpander::unquote(params[0]);
            for (int c = 0; c < int(std::size(BillColumns)); ++c)
                if (caption == QString::fromUtf8(BillColumns[c].caption)) {
                    long double sum = 0;
                    for (const QStringList &line : lines)
                        sum += ParseNumber(line.value(c));
                    value = FormatAmount(2, true, false, sum);
                    return true;
                }
        }
        if (name == QLatin1String("JBIG") && params.size() == 1) {
            // JBIG gets its parameter already expanded, so in the footer it converts the total
            // text returned by SUMG.
            value = CapitalAmount(ParseNumber(params[0]));
            return true;
        }
        return false;
    }
};

class SampleDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the variable unset, the PDFs go to the temporary folder and vanish with the
        // fixture.
        const QByteArray keep = qgetenv("PAXMOR_REPORT_SAMPLES");
        out = keep.isEmpty() ? temp.path() : QString::fromLocal8Bit(keep);
        QDir().mkpath(out);
    }

    // The operator adds a band of the kind through the band list and the add button.
    void addBand(ReportDesigner &designer, ReportBand::Kind kind, double height, const QString &dataset = {})
    {
        // findData looks the kind up in the item data, so the order of the list does not matter.
        designer.bandKinds()->setCurrentIndex(designer.bandKinds()->findData(int(kind)));
        designer.action(QStringLiteral("aAddBand"))->trigger();
        designer.inspector()->bandHeight()->setValue(height);
        if (!dataset.isEmpty()) {
            designer.inspector()->bandDataset()->setText(dataset);
            // setText does not emit editingFinished, so the signal is sent by hand to make the
            // inspector apply the dataset.
            emit designer.inspector()->bandDataset()->editingFinished();
        }
    }

    // Adds a text to the selected band and sets it up in the property panel.
    void addText(ReportDesigner &designer, const QString &text, QRectF rect, int align = 0, bool frame = false,
                 double size = 10, bool bold = false)
    {
        // Remembered before adding, so the band can be selected again once the new text has been
        // set up.
        const int band = designer.canvas()->selectedBand();
        designer.action(QStringLiteral("aAddText"))->trigger();
        DesignerInspector *p = designer.inspector();
        p->textEdit()->setPlainText(text);
        p->objectX()->setValue(rect.x());
        p->objectY()->setValue(rect.y());
        p->objectWidth()->setValue(rect.width());
        p->objectHeight()->setValue(rect.height());
        // align is passed to the combo as an index as it is; the calls use 0, 1 and 2, with 2 for
        // numbers.
        p->horizontalAlignment()->setCurrentIndex(align);
        p->fontSize()->setValue(size);
        p->bold()->setChecked(bold);
        // All four frame sides are set on or off together.
        for (int side = 0; side < 4; ++side)
            p->frameBox(side)->setChecked(frame);
        // Selecting the band with no object makes the next addText add to the same band.
        designer.canvas()->select(band, -1);
    }

    FakeDialogService dialogs;
    QTemporaryDir temp;
    QString out;
};

TEST_F(SampleDocuments, DeliveryNoteDesignedByTheOperatorPrintsToPdf)
{
    Report report;
    ReportDesignerService service;
    {
        // The designer lives in its own scope, so it is gone before the saved file is read back.
        ReportDesigner designer(report, service);
        addBand(designer, ReportBand::ReportTitle, 34);
        addText(designer, QStringLiteral("[companyname]"), {0, 0, 190, 8}, 1, false, 14, true);
        addText(designer, QStringLiteral("销 售 送 货 单"), {0, 9, 190, 10}, 1, false, 18, true);
        addText(designer, QStringLiteral("客户:[客户]"), {0, 21, 110, 6});
        addText(designer, QStringLiteral("单号:[单号]"), {110, 21, 80, 6}, 2);
        addText(designer, QStringLiteral("地址:[地址]"), {0, 27, 110, 6});
        addText(designer, QStringLiteral("日期:[日期]"), {110, 27, 80, 6}, 2);
        addBand(designer, ReportBand::Header, 8);
        for (const Column &c : BillColumns)
            addText(designer, QString::fromUtf8(c.caption), {c.x, 0, c.width, 8}, 1, true, 10, true);
        addBand(designer, ReportBand::MasterData, 7, QStringLiteral("RowDataSet"));
        for (const Column &c : BillColumns)
            addText(designer, QStringLiteral("[%1]").arg(QString::fromUtf8(c.caption)), {c.x, 0, c.width, 7}, c.numeric ? 2 : 0, true, 9);
        addBand(designer, ReportBand::Footer, 14);
        addText(designer, QStringLiteral("合计"), {0, 0, 112, 7}, 1, true, 10, true);
        addText(designer, QStringLiteral("[SUMG('数量')]"), {112, 0, 22, 7}, 2, true, 9);
        addText(designer, QString(), {134, 0, 24, 7}, 0, true);
        addText(designer, QStringLiteral("[SUMG('金额')]"), {158, 0, 32, 7}, 2, true, 9, true);
        addText(designer, QStringLiteral("大写金额:[JBIG([SUMG('金额')])]"), {0, 7, 190, 7}, 0, true, 10);
        addBand(designer, ReportBand::ReportSummary, 12);
        addText(designer, QStringLiteral("制单:[username]"), {0, 4, 50, 6});
        addText(designer, QStringLiteral("审核:"), {50, 4, 45, 6});
        addText(designer, QStringLiteral("送货人:"), {95, 4, 45, 6});
        addText(designer, QStringLiteral("客户签收:"), {140, 4, 50, 6});
        addBand(designer, ReportBand::PageFooter, 8);
        addText(designer, QStringLiteral("第[PAGE#]页 共[TOTALPAGES#]页"), {0, 1, 190, 6}, 1, false, 9);
        dialogs.fileNames.enqueue(out + QStringLiteral("/送货单.frf"));
        // Save-as writes to the queued path.
        ASSERT_TRUE(designer.saveAs());
    }

    Report bill;
    // Loading from the file shows that the design built in the designer survives the round trip.
    ASSERT_TRUE(bill.loadFromFile(out + QStringLiteral("/送货单.frf")));
    BillEnvironment env;
    env.fields = {{QStringLiteral("companyname"), QStringLiteral("苏州恒信精密机械有限公司")},
                  {QStringLiteral("客户"), QStringLiteral("上海宏达五金贸易有限公司")},
                  {QStringLiteral("单号"), QStringLiteral("XS20261212-0007")},
                  {QStringLiteral("地址"), QStringLiteral("上海市闵行区莘庄工业区春东路 88 号")},
                  {QStringLiteral("日期"), QStringLiteral("2026-12-12")},
                  {QStringLiteral("username"), QStringLiteral("王丽")}};
    const char *items[][5] = {{"A-1001", "深沟球轴承 6204-2RS", "只", "120", "8.50"},
                              {"A-1002", "六角螺栓 M8×30 镀锌", "盒", "35", "26.00"},
                              {"B-2040", "液压油管 DN12 1.5米", "根", "18", "64.80"},
                              {"C-0310", "不锈钢法兰 DN50 PN16", "片", "24", "42.30"},
                              {"C-0311", "密封垫片 DN50 石墨复合", "片", "48", "3.60"},
                              {"D-7788", "交流接触器 CJX2-1810 220V", "台", "6", "88.00"},
                              {"E-0099", "工业皮带 B-1600", "条", "10", "35.50"}};
    for (int i = 0; i < int(std::size(items)); ++i) {
        // The amount is quantity times unit price. The seven amounts add up to 1020 + 910 + 1166.4
        // + 1015.2 + 172.8 + 528 + 355 = 5167.40.
        const long double amount = ParseNumber(QString::fromUtf8(items[i][3])) * ParseNumber(QString::fromUtf8(items[i][4]));
        env.lines << QStringList{QString::number(i + 1), QString::fromUtf8(items[i][0]), QString::fromUtf8(items[i][1]),
                                 QString::fromUtf8(items[i][2]), QString::fromUtf8(items[i][3]), QString::fromUtf8(items[i][4]),
                                 FormatAmount(2, true, true, amount)};
    }
    // Seven lines in blocks of five print ten rows.
    env.rows.setRangeEndCount(10);
    bill.setEnvironment(&env);
    bill.addDataset(&env.rows);
    ASSERT_TRUE(bill.prepare());
    ASSERT_EQ(bill.prepared().pageCount(), 1);
    const QStringList texts = bill.prepared().pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("客户:上海宏达五金贸易有限公司")));
    // The SUMG total of the amount column, printed with a thousands separator.
    EXPECT_TRUE(texts.contains(QStringLiteral("5,167.40")));
    // JBIG of the nested SUMG yields the capital amount of that same total.
    EXPECT_TRUE(texts.contains(QStringLiteral("大写金额:") + CapitalAmount(5167.40L)));
    // TOTALPAGES# resolves to 1.
    EXPECT_TRUE(texts.contains(QStringLiteral("第1页 共1页")));
    const QString pdf = out + QStringLiteral("/送货单.pdf");
    ASSERT_TRUE(ReportExport::toPdf(bill.prepared(), pdf));
    EXPECT_GT(QFile(pdf).size(), 5000);
}

TEST_F(SampleDocuments, GridReportOnTheDefaultTemplatePrintsToPdf)
{
    Report report;
    // PAXMOR_SOURCE_DIR is a macro holding the source folder, so the test reads the delivered
    // template where it lies.
    ASSERT_TRUE(report.loadFromFile(QStringLiteral(PAXMOR_SOURCE_DIR "/cfg/biaoBaseClass.frf")));
    GridEnvironment env;
    env.values = {{QStringLiteral("companyname"), QStringLiteral("苏州恒信精密机械有限公司")}, {QStringLiteral("title"), QStringLiteral("应收帐款汇总表")}};
    env.headers = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("期初余额"), QStringLiteral("本期应收"),
                   QStringLiteral("本期收款"), QStringLiteral("期末余额")};
    env.numeric = {false, false, true, true, true, true};
    // The widths add up to 190 mm.
    env.widths = {22, 56, 28, 28, 28, 28};
    const QStringList names = {QStringLiteral("上海宏达五金贸易有限公司"), QStringLiteral("无锡精工轴承厂"), QStringLiteral("杭州东方液压件有限公司"),
                               QStringLiteral("南京华阳机电设备公司"), QStringLiteral("宁波甬新密封材料厂")};
    long double total[4] = {};
    for (int i = 0; i < 60; ++i) {
        // For row i: opening is 1000 + 137.5i, due is 500 + 321.2(i mod 7) and paid is 300 + 250(i
        // mod 5). The closing balance is opening + due - paid, so row 0 gives 1000, 500, 300 and
        // 1200.
        const long double opening = 1000 + i * 137.5L, due = 500 + (i % 7) * 321.2L, paid = 300 + (i % 5) * 250;
        const long double values[4] = {opening, due, paid, opening + due - paid};
        // Codes are padded to four digits with zeros: K0001 to K0060.
        QStringList line{QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0')), names[i % names.size()]};
        for (int k = 0; k < 4; ++k) {
            line << FormatAmount(2, true, true, values[k]);
            // The totals add up the unrounded values, so each total is rounded only once, when
            // formatted.
            total[k] += values[k];
        }
        env.lines << line;
    }
    QStringList totals{QString(), QStringLiteral("合计")};
    for (long double t : total)
        totals << FormatAmount(2, true, true, t);
    // The totals line is one more data row, 61 in all, with an empty code and a caption in the
    // name column.
    env.lines << totals;
    // setup() runs after all lines are in, so the row range covers the totals row.
    env.setup();
    report.setEnvironment(&env);
    report.addDataset(&env.rows);
    report.addDataset(&env.columns);
    ASSERT_TRUE(report.prepare());
    // The 61 rows span two pages; the second page repeats the column headers and shows the
    // template's own footer format.
    ASSERT_EQ(report.prepared().pageCount(), 2);
    EXPECT_TRUE(report.prepared().pages[1].texts().contains(QStringLiteral("客户名称")));
    EXPECT_TRUE(report.prepared().pages[1].texts().contains(QStringLiteral("第 2 页  共 2 页")));
    const QString pdf = out + QStringLiteral("/应收帐款汇总表.pdf");
    ASSERT_TRUE(ReportExport::toPdf(report.prepared(), pdf));
    EXPECT_GT(QFile(pdf).size(), 5000);
}

} // namespace
