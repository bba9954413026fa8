/*
 * Hands every caller one shared service: the installed one when set, otherwise a function-local
 * default; design runs a modal designer window on the stack.
 */
#include "reportdesignerservice.h"

#include "reportdesigner.h"

namespace {

ReportDesignerService *g_service = nullptr;

} // namespace

void ReportDesignerService::design(Report &report, QWidget *parent)
{
    ReportDesigner designer(report, *this, parent);
    designer.exec();
}

ReportDesignerService &ReportDesignerService::instance()
{
    static ReportDesignerService designer;
    return g_service ? *g_service : designer;
}

void ReportDesignerService::setInstance(ReportDesignerService *service) { g_service = service; }
