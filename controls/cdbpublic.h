#pragma once

#include <QString>

// Version text of the controls library.
QString CdbkitVersion();
