// Grid layout files (TEMP/<form>.grd): a layout that reads has columns within the format's bounds.
#include "cdgridlayout.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<TCDGridLayout> layout = ParseGridLayout(fuzz::Bytes(data, size));
    if (!layout)
        return 0;
    if (layout->columns.empty() || layout->defaultRowHeight < 4 || layout->defaultRowHeight > 500)
        __builtin_trap();
    for (const TCDGridLayout::Column &c : layout->columns)
        if (c.width < 0 || c.width > 10000 || c.info.Group < 0)
            __builtin_trap();
    return 0;
}
