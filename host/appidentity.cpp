/*
 * Holds the product title and sets the Qt application name, organization name, version and window
 * icon in one call.
 */
#include "appidentity.h"

#include "programicon.h"

#include <QApplication>

QString ProductTitle() { return QStringLiteral("Paxmor4.0标准版"); }

void SetApplicationIdentity(const QString &version)
{
    QApplication::setApplicationName(QStringLiteral("Paxmor"));
    QApplication::setOrganizationName(QStringLiteral("Vornix"));
    QApplication::setApplicationVersion(version);
    QApplication::setWindowIcon(ProgramIcon());
}
