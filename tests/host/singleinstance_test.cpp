#include "singleinstance.h"

#include <QUuid>
#include <gtest/gtest.h>

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns)
{
    const QString name = QStringLiteral("paxmor-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.acquire());
        SingleInstance second(name);
        EXPECT_FALSE(second.acquire());
    }
    SingleInstance afterwards(name);
    EXPECT_TRUE(afterwards.acquire());
}
