#pragma once

#include <QLibrary>
#include <array>
#include <memory>

// The main window's table of the libraries it loads itself (not the modules): twelve slots. Every
// filled slot is unloaded when the table is cleared or destroyed.
class LibraryHandles {
public:
    static constexpr int kSlots = 12;

    LibraryHandles() = default;
    LibraryHandles(const LibraryHandles &) = delete;
    LibraryHandles &operator=(const LibraryHandles &) = delete;
    ~LibraryHandles() { unloadAll(); }

    // Takes over a loaded library; the slot index, or -1 when every slot is taken (the library is
    // unloaded again then).
    int store(std::unique_ptr<QLibrary> library);
    QLibrary *at(int slot) const;
    int count() const;
    void unloadAll();

private:
    std::array<std::unique_ptr<QLibrary>, kSlots> m_slots;
};
