/*
 * Keeps up to twelve loaded libraries in fixed slots. store fills the first empty slot; when all
 * are full, it unloads the incoming library and returns -1. at returns nullptr for indexes out of
 * range.
 */
#include "libraryhandles.h"

int LibraryHandles::store(std::unique_ptr<QLibrary> library)
{
    for (int i = 0; i < kSlots; ++i)
        if (!m_slots[i]) {
            m_slots[i] = std::move(library);
            return i;
        }
    if (library)
        library->unload();
    return -1;
}

QLibrary *LibraryHandles::at(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[slot].get() : nullptr;
}

int LibraryHandles::count() const
{
    int n = 0;
    for (const auto &slot : m_slots)
        n += slot ? 1 : 0;
    return n;
}

void LibraryHandles::unloadAll()
{
    for (auto &slot : m_slots)
        if (slot) {
            slot->unload();
            slot.reset();
        }
}
