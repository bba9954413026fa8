#include "accountsetcreator.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    AccountSetOptions options;
    QString error;
    if (!ParseAccountSetArguments(arguments, &options, &error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 2;
    }
    AccountSetCreator creator(options);
    if (!creator.create(&error)) {
        std::fprintf(stderr, "acctset: %s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("acctset: 帐套 %s 已建立: %s\n", qUtf8Printable(options.name), qUtf8Printable(creator.databasePath()));
    return 0;
}
