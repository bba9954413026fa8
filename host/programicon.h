#pragma once

#include <QIcon>

// The program's own icon: a blue tile with a white ledger sheet and an orange gear, drawn at the
// usual icon sizes so that it stays sharp in title bars, task bars and the MDI system menu.
QIcon ProgramIcon();
