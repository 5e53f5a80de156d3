// --check: whether the words written on a receipt are the words of its
// amount ("terbilang --check 1.500.000 'Satu Juta Lima Ratus Ribu'").
#pragma once

#include "cli/options.h"

#include <string_view>

namespace cli {

/// Reads `amount` under `settings` and `words` as the words of an amount
/// (any letter case, either spelling, "Seribu" or "Satu Ribu"). Returns the
/// exit status: 0 when they are the same number; 1 with a message naming
/// the first word that is wrong and where, or why either cannot be read.
int CheckWords(std::string_view amount, std::string_view words, const Settings &settings);

} // namespace cli
