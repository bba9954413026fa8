// Report templates (the designer's files and PRINTS rows): read; what reads is written and must
// read again.
#include "fuzzsupport.h"
#include "reportformaterror.h"
#include "templateformat.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReportTemplate report;
    try {
        report = TemplateFormat::read(fuzz::Bytes(data, size));
    } catch (const ReportFormatError &) {
        return 0;
    }
    try {
        TemplateFormat::read(TemplateFormat::write(report));
    } catch (const ReportFormatError &) {
        __builtin_trap();  // a template that was read is written so that it reads again
    }
    return 0;
}
