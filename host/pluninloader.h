#pragma once

#include "plugincontainer.h"
#include "pluninclass.h"

#include <QList>
#include <QStringList>

class QLibrary;
class QMenuBar;
class QTabWidget;
class QWidget;

// One loading pass: the host context handed to every module and the record that receives each
// module's surfaces in turn.
struct TPlunLoader {
    HostContext *context = nullptr;
    PluginSurfaces surfaces;
};

// The library files of a folder in the order the file system lists them (hidden files skipped).
QStringList PluginFiles(const QString &folder);
// Loads every module of the folder: GetInterface, Attach, GetSurfaces, then records the library and
// its surfaces. A failing file shows "LoadLibrary failed ,code :" + the reason and is skipped.
void LoadPlugins(TPlunLoader &loader, const QString &folder, TnavPluninContainer &container);
