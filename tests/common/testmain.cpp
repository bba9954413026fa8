#include "fakedialogservice.h"
#include "guardedapplication.h"
#include "passwordhash.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, so that tests see its guard and its date typing.
    GuardedApplication app(argc, argv);
    // Passwords are hashed at the lowest cost: the tests check what is stored, not its strength.
    SetPasswordHashLimitsForTests({1, 64 * 1024});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
