/*
 * Finds a folder's library files and loads each as a module: its GetInterface export yields an
 * interface object, which is attached to the host context and then asked for its surfaces.
 * TPlunLoader carries the context and one surfaces record reused per module. TnavPluninContainer
 * gathers the libraries and surfaces in parallel lists, one entry per loaded module.
 */
#include "pluninloader.h"

#include "dialogservice.h"

#include <QDir>
#include <QLibrary>
#include <exception>
#include <memory>
#include <stdexcept>

QStringList PluginFiles(const QString &folder)
{
    QStringList files;
    QDir dir(folder);
    // A missing folder yields an empty list, so no module loads.
    if (!dir.exists())
        return files;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &info : entries)
        if (QLibrary::isLibrary(info.fileName()))
            files << info.absoluteFilePath();
    return files;
}

namespace {

void LoadOne(TPlunLoader &loader, const QString &path, TnavPluninContainer &container)
{
    // The unique_ptr deletes the QLibrary object on any throw below; ownership passes to the
    // container only after every step succeeded.
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        throw std::runtime_error(library->errorString().toStdString());
    auto getInterface = reinterpret_cast<GetInterfaceFunction>(library->resolve(kGetInterfaceExport));
    if (!getInterface)
        throw std::runtime_error(library->errorString().toStdString());
    TvxPlunInterface *plugin = getInterface();
    if (!plugin)
        throw std::runtime_error("GetInterface returned no interface object");
    // Reset per module, so a module that fills only some surfaces does not pass on the previous
    // module's pointers.
    loader.surfaces = PluginSurfaces{};
    plugin->Attach(loader.context);
    plugin->GetSurfaces(&loader.surfaces);
    container.libraries << library.release();
    container.groupBars << loader.surfaces.groupBar;
    container.menuRoots << loader.surfaces.menuRoot;
    container.mainPanels << loader.surfaces.mainPanel;
    container.permissionPages << loader.surfaces.permissionPages;
}

} // namespace

void LoadPlugins(TPlunLoader &loader, const QString &folder, TnavPluninContainer &container)
{
    for (const QString &path : PluginFiles(folder)) {
        try {
            LoadOne(loader, path, container);
        } catch (const std::exception &e) {
            DialogService::instance().showMessage(QStringLiteral("LoadLibrary failed ,code :") +
                                                  QString::fromLocal8Bit(e.what()));
        } catch (...) {
            // Anything other than a std::exception carries no text, so the message names the
            // file's path instead.
            DialogService::instance().showMessage(QStringLiteral("LoadLibrary failed ,code :") + path);
        }
    }
}
