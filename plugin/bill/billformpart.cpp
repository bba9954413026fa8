/*
 * Keeps a process-wide list of part factories sorted by order. CreateAll builds one part per
 * factory for a form, as children of that form, in ascending order. Static Register calls fill the
 * list before any form asks for its parts.
 */
#include "billformpart.h"

#include "custombaseclass.h"

#include <algorithm>
#include <vector>

BillFormPart::BillFormPart(TfdCustomBaseClass *form) : QObject(form), m_form(form) {}

namespace BillFormParts {
namespace {
struct Entry {
    int order;
    Factory factory;
};
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}
} // namespace

bool Register(int order, const Factory &factory)
{
    auto &list = entries();
    // upper_bound places an order equal to existing ones after them, so equal orders keep their
    // registration order.
    const auto at = std::upper_bound(list.begin(), list.end(), order,
                                     [](int o, const Entry &e) { return o < e.order; });
    list.insert(at, Entry{order, factory});
    // Always returns true, so a static bool initializer can run the registration.
    return true;
}

void CreateAll(TfdCustomBaseClass *form, std::vector<BillFormPart *> &out)
{
    for (const Entry &e : entries())
        if (BillFormPart *part = e.factory(form))
            out.push_back(part);
}
} // namespace BillFormParts
