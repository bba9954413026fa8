/*
 * Keeps the installed LookupFillService pointer; setInstance replaces it and instance returns it.
 */
#include "lookupfillservice.h"

namespace {
LookupFillService *g_service = nullptr;
}

LookupFillService *LookupFillService::instance() { return g_service; }

void LookupFillService::setInstance(LookupFillService *service) { g_service = service; }
