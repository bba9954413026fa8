/*
 * The constructor saves the current LC_NUMERIC name and LOCPATH, then tries installed
 * decimal-comma locales in a fixed order. Only when none loads does it compile de_DE.UTF-8 into a
 * shared temp folder and point LOCPATH there before one more try. When nothing works it puts the
 * saved locale back; the destructor restores both, unsetting LOCPATH if it was unset before.
 */
#include "decimalcommalocale.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>

namespace {

// Succeeds only when the name loads and its decimal point starts with ','. A name that loads with
// another point stays in force until a later attempt or the final restore.
bool trySet(const char *name)
{
    if (!std::setlocale(LC_NUMERIC, name))
        return false;
    const lconv *conv = std::localeconv();
    return conv && conv->decimal_point && conv->decimal_point[0] == ',';
}

// Compiles de_DE.UTF-8 into <temp>/paxmor-test-locales once; later runs reuse it.
QString compiledLocaleFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/paxmor-test-locales");
    const QString target = folder + QStringLiteral("/de_DE.UTF-8");
    if (QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC")))
        return folder;
    QDir().mkpath(folder);
    // Each process builds in its own unique subfolder, so parallel runs never write into the same
    // directory; only the finished result is renamed into place.
    QTemporaryDir work(folder + QStringLiteral("/build-XXXXXX"));
    if (!work.isValid())
        return {};
    const QString built = work.path() + QStringLiteral("/de_DE.UTF-8");
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), built});
    // Success is judged by the LC_NUMERIC file, not by the exit code of localedef; a run longer
    // than two minutes counts as failure.
    if (!localedef.waitForFinished(120000) || !QFileInfo::exists(built + QStringLiteral("/LC_NUMERIC")))
        return {};
    // Another test process may have finished first; either copy is the same.
    if (!QDir().rename(built, target) && !QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC")))
        return {};
    return folder;
}

} // namespace

DecimalCommaLocale::DecimalCommaLocale()
{
    // Copied at once, because later setlocale calls may overwrite the string it returns.
    m_previous = std::setlocale(LC_NUMERIC, nullptr);
    m_hadLocPath = qEnvironmentVariableIsSet("LOCPATH");
    m_previousLocPath = qgetenv("LOCPATH");

    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_AT.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8",
                             "it_IT.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8"}) {
        if (trySet(name)) {
            m_name = QString::fromLatin1(name);
            return;
        }
    }
    const QString folder = compiledLocaleFolder();
    if (!folder.isEmpty()) {
        qputenv("LOCPATH", QFile::encodeName(folder));
        if (trySet("de_DE.UTF-8")) {
            m_name = QStringLiteral("de_DE.UTF-8");
            return;
        }
    }
    std::setlocale(LC_NUMERIC, m_previous.constData());
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.constData());
    if (m_hadLocPath)
        qputenv("LOCPATH", m_previousLocPath);
    else
        qunsetenv("LOCPATH");
}
