#include "putarwav/putarwav.h"

#include <atomic>

namespace putarwav {

namespace {

// The player every reading goes through; nullptr stands for PlayWordResource.
std::atomic<WordPlayer> currentPlayer{nullptr};

} // namespace

void PlayWord(const QString &name)
{
    const WordPlayer player = currentPlayer.load();
    (player != nullptr ? player : &PlayWordResource)(name);
}

void SetWordPlayer(WordPlayer player)
{
    currentPlayer.store(player);
}

} // namespace putarwav
