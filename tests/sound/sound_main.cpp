// The main of the sound test programs: GoogleTest in the environment of the
// test sound server (SOUND_DIR, set per program), with an application object,
// ending without Qt's sound client teardown.
#include "putarwav.h"
#include "sound_env.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    soundtest::UseSoundServer(SOUND_DIR);
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    ExitAfterSound(RUN_ALL_TESTS());
}
