/*
 * Builds the report XML for three print formats and stores each as one PRINTS row with number 0.
 * The receipt and the payment share one layout filled in from BillFields, and the outsourcing
 * order has its own. Cell emits one text element with height 6 and font size 9. Layouts place
 * cells left to right by adding up column widths, so a band's captions and data cells line up.
 * Bracketed text such as [币种] or [SUMG('本次冲销')] goes into the XML as is.
 */
#include "demoprintformats.h"

#include "demowriter.h"

#include <QString>

namespace {

// What tells the receipt's format from the payment's: the bill's field names.
struct BillFields {
    const char *owner;    // the bill form's component name, the formats' owner
    const char *title;    // 收款单 / 付款单
    const char *number;   // 收款单号 / 付款单号
    const char *date;     // 收款时间 / 付款时间
    const char *partner;  // 客户 / 供应商
    const char *prepay;   // 预收 / 预付
};

// Framed cells get frame 15 with width 0.2. Bold framed cells also get a grey fill, so headings
// stand out while bold unframed text has none. align sets only the horizontal part; the vertical
// part is always center.
QString Cell(const QString &name, double x, double y, double w, const QString &text, const char *align,
             bool framed, bool bold = false)
{
    return QStringLiteral("        <text name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"6\" size=\"9\"%5%6 align=\"%7 center\" "
                          "wrap=\"0\"%8>%9</text>\n")
        .arg(name)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(bold ? QStringLiteral(" bold=\"1\"") : QString())
        .arg(bold && framed ? QStringLiteral(" fill=\"#e8e8e8\"") : QString())
        .arg(QLatin1String(align))
        .arg(framed ? QStringLiteral(" frame=\"15\" frameWidth=\"0.2\"") : QString())
        .arg(text);
}

// Lays out one settlement bill: a title band with the company name, the bill title and a 3×3
// header grid; a header band of column captions; a data band over frUserDataset1 that binds each
// column to its bracketed caption; and a summary with the total of 本次冲销, in figures and passed to
// JBIG.
QByteArray FormatXml(const BillFields &f)
{
    const QString title = QString::fromUtf8(f.title);
    const QString number = QString::fromUtf8(f.number);
    const QString date = QString::fromUtf8(f.date);
    const QString partner = QString::fromUtf8(f.partner);
    const QString prepay = QString::fromUtf8(f.prepay);
    // The settled documents: caption, width, alignment.
    const struct {
        const char *caption;
        double width;
        const char *align;
    } columns[] = {{"立帐单据", 35, "left"}, {"立帐日期", 28, "left"}, {"立帐金额", 30, "right"},
                   {"币别", 17, "left"},     {"本次冲销", 35, "right"}, {"备注", 45, "left"}};

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<paxmor-report version=\"1\">\n"
                                 "    <page width=\"210\" height=\"297\" orientation=\"portrait\" left=\"10\" top=\"10\" "
                                 "right=\"10\" bottom=\"10\"/>\n");
    xml += QStringLiteral("    <band kind=\"ReportTitle\" name=\"ReportTitle1\" height=\"40\">\n"
                          "        <text name=\"CompanyName\" x=\"0\" y=\"0\" w=\"190\" h=\"7\" size=\"11\" "
                          "align=\"center center\" wrap=\"1\">[companyname]</text>\n"
                          "        <text name=\"TitleText\" x=\"0\" y=\"7\" w=\"190\" h=\"10\" size=\"16\" bold=\"1\" "
                          "align=\"center center\" wrap=\"1\">%1</text>\n")
               .arg(title);
    // Each label is followed by the same name in brackets; with number 收款单号 the first cell reads
    // 收款单号:[收款单号].
    const QString header[3][3] = {
        {number + QStringLiteral(":[") + number + QLatin1Char(']'), date + QStringLiteral(":[") + date + QLatin1Char(']'),
         partner + QStringLiteral(":[") + partner + QLatin1Char(']')},
        {QStringLiteral("币种:[币种]  汇率:[汇率]"), QStringLiteral("现金:[现金]  [现金帐户]"),
         QStringLiteral("银行存款:[银行存款]  [银行存款帐户]")},
        {QStringLiteral("票据:[票据]"), prepay + QStringLiteral(":[") + prepay + QLatin1Char(']'),
         QStringLiteral("折让:[折让]")},
    };
    // Cells sit at x 0, 63 and 126; the last is 64 wide so the row fills 190. Rows start at 19,
    // below the title text, and step down by 6.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            xml += Cell(QStringLiteral("Head%1%2").arg(row).arg(col), col * 63.0, 19 + row * 6.5, col == 2 ? 64 : 63,
                        header[row][col], "left", false);
    xml += QStringLiteral("    </band>\n    <band kind=\"Header\" name=\"Header1\" height=\"6\">\n");
    double x = 0;
    for (const auto &c : columns) {
        // Cell names take the column's start x truncated to int (Caption0, Caption35, Caption63,
        // ...); they stay distinct because every width is positive.
        xml += Cell(QStringLiteral("Caption%1").arg(int(x)), x, 0, c.width, QString::fromUtf8(c.caption), "center", true, true);
        x += c.width;
    }
    xml += QStringLiteral("    </band>\n    <band kind=\"MasterData\" name=\"MasterData1\" height=\"6\" dataset=\"frUserDataset1\">\n");
    x = 0;
    for (const auto &c : columns) {
        xml += Cell(QStringLiteral("Line%1").arg(int(x)), x, 0, c.width,
                    QLatin1Char('[') + QString::fromUtf8(c.caption) + QLatin1Char(']'), c.align, true);
        x += c.width;
    }
    xml += QStringLiteral("    </band>\n    <band kind=\"ReportSummary\" name=\"Summary1\" height=\"14\">\n");
    // The caption spans the first four columns (35+28+30+17 = 110). The total sits at 110 with the
    // 35 width of 本次冲销, and an empty framed 45 closes the row, so the summary follows the column
    // grid.
    xml += Cell(QStringLiteral("TotalCaption"), 0, 0, 110, QStringLiteral("合计"), "center", true, true);
    xml += Cell(QStringLiteral("Total"), 110, 0, 35, QStringLiteral("[SUMG('本次冲销')]"), "right", true);
    xml += Cell(QStringLiteral("TotalRest"), 145, 0, 45, QString(), "left", true);
    // An unframed line below the framed row, at y 7 within the 14-high band.
    xml += Cell(QStringLiteral("Capital"), 0, 7, 190, QStringLiteral("本次冲销合计(大写):[JBIG([SUMG('本次冲销')])]"), "left", false);
    xml += QStringLiteral("    </band>\n</paxmor-report>\n");
    return xml.toUtf8();
}

// Caption, width and alignment of one column, as in the settlement layout's column table.
struct FormatColumn {
    const char *caption;
    double width;
    const char *align;
};

// Headings and one data band over a row source.
QString LineBands(const QString &name, const QString &dataset, std::initializer_list<FormatColumn> columns)
{
    // name goes into every band and cell name, so the order format's two calls ("1" and "2") yield
    // Header1/Header2 and cell names such as Caption10 and Caption20.
    QString xml = QStringLiteral("    <band kind=\"Header\" name=\"Header%1\" height=\"6\">\n").arg(name);
    double x = 0;
    for (const FormatColumn &c : columns) {
        xml += Cell(QStringLiteral("Caption%1%2").arg(name).arg(int(x)), x, 0, c.width, QString::fromUtf8(c.caption), "center",
                    true, true);
        x += c.width;
    }
    // The multi-argument arg fills %1 with name and %2 with dataset in one pass.
    xml += QStringLiteral("    </band>\n    <band kind=\"MasterData\" name=\"MasterData%1\" height=\"6\" dataset=\"%2\">\n")
               .arg(name, dataset);
    x = 0;
    for (const FormatColumn &c : columns) {
        xml += Cell(QStringLiteral("Line%1%2").arg(name).arg(int(x)), x, 0, c.width,
                    QLatin1Char('[') + QString::fromUtf8(c.caption) + QLatin1Char(']'), c.align, true);
        x += c.width;
    }
    return xml + QStringLiteral("    </band>\n");
}

// The outsourcing order: header, the goods ordered (first row source) and the material sent out
// for them (second row source).
QByteArray OrderFormatXml()
{
    // The title band is 34 high rather than 40, since the order has two header rows instead of
    // three.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<paxmor-report version=\"1\">\n"
                                 "    <page width=\"210\" height=\"297\" orientation=\"portrait\" left=\"10\" top=\"10\" "
                                 "right=\"10\" bottom=\"10\"/>\n"
                                 "    <band kind=\"ReportTitle\" name=\"ReportTitle1\" height=\"34\">\n"
                                 "        <text name=\"CompanyName\" x=\"0\" y=\"0\" w=\"190\" h=\"7\" size=\"11\" "
                                 "align=\"center center\" wrap=\"1\">[companyname]</text>\n"
                                 "        <text name=\"TitleText\" x=\"0\" y=\"7\" w=\"190\" h=\"10\" size=\"16\" bold=\"1\" "
                                 "align=\"center center\" wrap=\"1\">外发订单</text>\n");
    const QString header[2][3] = {
        {QStringLiteral("订单号:[订单号]"), QStringLiteral("下单时间:[下单时间]"), QStringLiteral("加工厂商:[加工厂商]")},
        {QStringLiteral("业务员:[业务员]"), QStringLiteral("币别:[币别]"), QStringLiteral("交货地点:[交货地点]")},
    };
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            xml += Cell(QStringLiteral("Head%1%2").arg(row).arg(col), col * 63.0, 19 + row * 6.5, col == 2 ? 64 : 63,
                        header[row][col], "left", false);
    xml += QStringLiteral("    </band>\n");
    // Both row sources fill the printable width: 28+52+14+22+20+26+28 and 32+70+18+30+40 both add
    // up to 190.
    xml += LineBands(QStringLiteral("1"), QStringLiteral("frUserDataset1"),
                     {{"物料编号", 28, "left"}, {"品名规格", 52, "left"}, {"单位", 14, "center"}, {"数量", 22, "right"},
                      {"单价", 20, "right"}, {"金额", 26, "right"}, {"交货时间", 28, "left"}});
    xml += LineBands(QStringLiteral("2"), QStringLiteral("frUserDataset2"),
                     {{"物料编号", 32, "left"}, {"品名规格", 70, "left"}, {"单位", 18, "center"}, {"数量", 30, "right"},
                      {"备注", 40, "left"}});
    // There is no summary band; the report ends after the second row source.
    xml += QStringLiteral("</paxmor-report>\n");
    return xml.toUtf8();
}

} // namespace

// owner ties each format to its bill form component, and name is the title the format is listed
// under.
void WriteDemoPrintFormats(DemoWriter &w)
{
    const BillFields bills[] = {
        {"fdXSKD", "收款单", "收款单号", "收款时间", "客户", "预收"},
        {"fdCFKD", "付款单", "付款单号", "付款时间", "供应商", "预付"},
    };
    for (const BillFields &b : bills)
        w.insert(QStringLiteral("PRINTS"), {{QStringLiteral("name"), QString::fromUtf8(b.title)},
                                            {QStringLiteral("owner"), QString::fromUtf8(b.owner)},
                                            {QStringLiteral("Data"), FormatXml(b)},
                                            {QStringLiteral("number"), 0}});
    w.insert(QStringLiteral("PRINTS"), {{QStringLiteral("name"), QStringLiteral("外发订单")},
                                        {QStringLiteral("owner"), QStringLiteral("fdWWDD2")},
                                        {QStringLiteral("Data"), OrderFormatXml()},
                                        {QStringLiteral("number"), 0}});
}
