#pragma once

#include <QString>

// The product's name as its windows and boxes show it.
QString ProductTitle();

// Names the program and its maker (the per-user settings live under them), sets its version and
// gives every window the program's icon. No application display name is set: Qt would append it
// to every window caption, and the captions must read exactly as the program sets them.
void SetApplicationIdentity(const QString &version);
