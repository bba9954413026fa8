/*
 * Finds, loads and drives an optional chat plugin library through QLibrary. load checks for the
 * file, resolves the exported interface getter, attaches the host context and hands the library to
 * the shared handle table. m_chat is set only after all of that succeeds, so available and
 * showChat see a module only when it has been kept.
 */
#include "chatmodule.h"

#include "chatinterface.h"
#include "libraryhandles.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>
#include <exception>
#include <memory>

namespace {

constexpr const char *kLibrarySuffix =
#if defined(Q_OS_WIN)
    ".dll";
#elif defined(Q_OS_DARWIN)
    ".dylib";
#else
    ".so";
#endif

} // namespace

QString ChatModule::libraryPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("chat/chatdll") + QLatin1String(kLibrarySuffix));
}

bool ChatModule::present(const QString &programFolder)
{
    return QFileInfo(libraryPath(programFolder)).isFile();
}

bool ChatModule::load(const QString &programFolder, LibraryHandles &handles, HostContext *context)
{
    if (m_chat)
        return true;
    if (!present(programFolder))
        return false;
    const QString path = libraryPath(programFolder);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        qWarning().noquote() << "chat module not loaded:" << library->errorString();
        return false;
    }
    // A missing export and a getter that returns null are treated alike: the library is unloaded
    // before returning.
    auto getInterface = reinterpret_cast<GetChatInterfaceFunction>(library->resolve(kChatGetInterfaceExport));
    TChatInterface *chat = getInterface ? getInterface() : nullptr;
    if (!chat) {
        qWarning().noquote() << "chat module" << path << "has no interface object:" << library->errorString();
        library->unload();
        return false;
    }
    try {
        chat->Attach(context);
    } catch (const std::exception &e) {
        qWarning().noquote() << "chat module" << path << "failed to attach:" << e.what();
        library->unload();
        return false;
    }
    // Ownership of the library moves to the handle table here. A negative result means it was not
    // stored, and m_chat stays null.
    if (handles.store(std::move(library)) < 0) {
        qWarning().noquote() << "chat module" << path << "not kept: the library table is full";
        return false;
    }
    m_chat = chat;
    return true;
}

void ChatModule::showChat()
{
    if (!m_chat)
        return;
    try {
        m_chat->ShowChat();
    } catch (const std::exception &e) {
        qWarning().noquote() << "chat window failed to open:" << e.what();
    }
}
