// Where the window keeps its options for amounts: the user's settings
// (~/.config/Sebutangka/sebutangka.conf, under $XDG_CONFIG_HOME when set),
// each option as the window's rules write it.
#pragma once

#include "core/amount.h"

namespace uutama {

/// The options kept in the user's settings; the window's defaults for
/// whatever is missing or unknown there.
terbilang::SpellOptions LoadOptions();

/// Keeps `options` in the user's settings.
void SaveOptions(const terbilang::SpellOptions &options);

} // namespace uutama
