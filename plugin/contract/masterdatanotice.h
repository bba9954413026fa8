#pragma once

#include <QMetaObject>
#include <functional>

class QObject;

// The broadcast "master data of a kind changed", sent by the master-data editors and heard by
// editors, bill forms and selection dialogs. Every sender and listener of the framework goes
// through these two calls.
void PostMasterDataChanged(int kind);
// Runs handler(kind) for every broadcast while receiver lives.
QMetaObject::Connection OnMasterDataChanged(QObject *receiver, std::function<void(int)> handler);
