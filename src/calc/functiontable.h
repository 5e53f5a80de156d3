// What the function wizard shows of the add-in's functions: their names, the
// same in every language, and their descriptions and arguments in Indonesian,
// or in English for an English interface.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace calc {

// A text of the wizard in its two languages.
struct WizardText
{
    std::string_view indonesian;
    std::string_view english;

    std::string_view in(bool english) const { return english ? this->english : indonesian; }
};

struct FunctionArgument
{
    WizardText name;
    WizardText description;
};

struct FunctionEntry
{
    std::string_view programmatic; // the method of XSebutangka
    std::string_view name;         // what users type, in every language
    WizardText description;
    std::size_t argumentCount;
    std::array<FunctionArgument, 4> arguments;
};

// The functions, in the order of the interface.
extern const std::array<FunctionEntry, 3> Functions;

/// The function whose programmatic name is `programmatic`, or nullptr.
const FunctionEntry *FunctionByProgrammaticName(std::string_view programmatic);

/// The function users call `name` (in any letter case), or nullptr.
const FunctionEntry *FunctionByName(std::string_view name);

} // namespace calc
