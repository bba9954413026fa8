#pragma once

struct HostContext;

// The object an optional chat module returns from its GetInterface export; two operations in
// this slot order. The module keeps owning the object.
struct TChatInterface {
    // Hands the module the host context; the pointer stays valid for the whole run.
    virtual void Attach(HostContext *context) = 0;
    // Opens the chat window.
    virtual void ShowChat() = 0;

protected:
    ~TChatInterface() = default;
};

// The one export of a chat module: extern "C" TChatInterface *GetInterface();
using GetChatInterfaceFunction = TChatInterface *(*)();
inline constexpr const char *kChatGetInterfaceExport = "GetInterface";
