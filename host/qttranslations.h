#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (file dialogs, the edit menu of text boxes, standard buttons) in simplified
// Chinese, from the Qt translations installed on the machine. Returns the installed translator
// (owned by app), or nullptr when no translation was found; the program then shows Qt's
// English texts.
QTranslator *InstallQtTranslations(QCoreApplication &app);
