// A stand-in chat module for the host tests. Every call, and the unloading of the library, is
// appended as one line to the file named by FAKE_CHAT_LOG: "attach <context address>", "show",
// "unload".
#include "chatinterface.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char *line, const void *address = nullptr)
{
    const char *path = std::getenv("FAKE_CHAT_LOG");
    if (!path || !*path)
        return;
    if (std::FILE *f = std::fopen(path, "a")) {
        if (address)
            std::fprintf(f, "%s %p\n", line, address);
        else
            std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

struct FakeChat final : TChatInterface {
    void Attach(HostContext *context) override { Record("attach", context); }
    void ShowChat() override { Record("show"); }
};

struct UnloadRecorder {
    ~UnloadRecorder() { Record("unload"); }
};

FakeChat chat;
UnloadRecorder unloadRecorder;

} // namespace

#ifdef FAKE_CHAT_NO_INTERFACE
// A library that loads but exports nothing the host looks for.
extern "C" Q_DECL_EXPORT int FakeChatVersion() { return 1; }
#else
extern "C" Q_DECL_EXPORT TChatInterface *GetInterface()
{
    return &chat;
}
#endif
