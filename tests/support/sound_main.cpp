// The main of the GoogleTest sound programs: GoogleTest in the environment of
// the test sound server the program names (SoundServerDir), with an
// application object for the workers' event loop.
#include "support/sound_env.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    soundtest::UseSoundServer(soundtest::SoundServerDir);
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
