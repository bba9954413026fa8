#pragma once

#include <QString>

class LibraryHandles;
struct HostContext;
struct TChatInterface;

// The optional chat module: chat/chatdll (with the platform's library suffix) below the program
// folder. When present it is loaded into the main window's handle table, given the host context,
// and asked to open its window when the operator double-clicks the chat pane.
class ChatModule {
public:
    // chat/chatdll.so, .dll or .dylib below the folder, whichever this platform loads.
    static QString libraryPath(const QString &programFolder);
    static bool present(const QString &programFolder);

    // Loads the library, resolves GetInterface and attaches the context. False (with a warning in
    // the log when the file exists) when there is no usable chat module; loading twice keeps the
    // first module.
    bool load(const QString &programFolder, LibraryHandles &handles, HostContext *context);
    bool available() const { return m_chat != nullptr; }
    // Opens the chat window; nothing without a module.
    void showChat();
    // Forgets the module's object; called before its library is unloaded.
    void release() { m_chat = nullptr; }

private:
    TChatInterface *m_chat = nullptr;
};
