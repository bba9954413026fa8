#pragma once

#include <QString>

// The folder beside the program where login.ini, database.ini, data-link files, cfg/, dot/, TEMP/
// and attachtemp/ live: the environment variable PAXMOR_HOME when set, else the folder of the
// running executable.
QString HomeFolder();
// A path below the home folder ("" gives the home folder itself); absolute paths are kept.
QString HomePath(const QString &relative);
