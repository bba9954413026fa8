// Bill attribute files (cfg/<form>.att) in every encoding they may come in.
#include "attributefile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const auto &[name, value] : ParseAttributeLines(fuzz::Bytes(data, size)))
        if (name.isEmpty() || name.contains(u'\n') || value.contains(u'\n'))
            __builtin_trap();
    return 0;
}
