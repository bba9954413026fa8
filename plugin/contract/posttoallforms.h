#pragma once

#include <QtGlobal>

// Posts a broadcast to every form through the broadcast hub: it arrives from the event loop after
// the caller has returned, as a posted message does. Known messages: 1924 (master data of kind
// wParam changed: masterDataChanged with the kind as text) and 2047 (a chat message arrived).
// Returns false, posting nothing, for any other message.
bool PostToAllForms(int message, qintptr wParam = 0, qintptr lParam = 0);
