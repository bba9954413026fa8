// A bill's spreadsheet template (dot/<bill>.xlsx) filled with a bill: the input is the template
// file; the bill has header values, three lines and a picture, so that the gridline copies,
// field cells, formulas, merged cells and drawings of the template are all worked on.
#include "fuzzsupport.h"
#include "templateexport.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const TemplateExport bill = [] {
        TemplateExport t;
        t.setValue(QStringLiteral("票据号码"), QStringLiteral("PJ-001"));
        t.setValue(QStringLiteral("客户"), QStringLiteral("甲公司"));
        t.setLines({QStringLiteral("物料编号"), QStringLiteral("数量"), QStringLiteral("图片")},
                   {{QStringLiteral("A1"), QStringLiteral("1")},
                    {QStringLiteral("B2"), QStringLiteral("2.5")},
                    {QStringLiteral("C3"), QStringLiteral("-3")}});
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        t.setLinePicture(1, QStringLiteral("图片"), picture);
        t.setPicture(QStringLiteral("印章"), picture);
        return t;
    }();
    QByteArray out;
    QString error;
    bill.fill(fuzz::Bytes(data, size), out, &error);
    return 0;
}
