// Tables of named cases for GoogleTest, written once for every test program.
//
// A row is a struct whose first part is its name:
//
//     struct AcceptRow : table::Row
//     {
//         std::string text;
//         bool negative;
//     };
//     using ParseAcceptTest = table::Test<AcceptRow>;
//
//     TEST_P(ParseAcceptTest, ReadsTheDigits) { const AcceptRow &row = GetParam(); ... }
//
//     INSTANTIATE_TEST_SUITE_P(Rows, ParseAcceptTest,
//                              testing::Values(AcceptRow{"Plain", "123", false},
//                                              AcceptRow{"Minus", "-5", true}),
//                              table::RowName());
//
// Each case is then named after its row (Rows/ParseAcceptTest.ReadsTheDigits/Plain),
// and a failure prints the row as its name ("where GetParam() = Plain"), never
// as the bytes of the struct. Names are letters, digits and underscores, as
// GoogleTest asks of a test's name.
#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace table {

// The part every row begins with: the name its case is known by. A row's
// initialiser gives the name first, as if it were the row's own first field.
struct Row
{
    const char *name;
};

// GoogleTest prints a value by the operator<< it finds beside the value's
// type, here through the row's base.
inline std::ostream &operator<<(std::ostream &os, const Row &row)
{
    return os << row.name;
}

// The fixture of a table: nothing but its rows. Give it the name of the test
// suite with `using`; tables of the same row type stay separate suites.
template <typename AnyRow> using Test = testing::TestWithParam<AnyRow>;

// The name of each case: its row's name (INSTANTIATE_TEST_SUITE_P's last
// argument).
struct RowName
{
    template <typename AnyRow>
    std::string operator()(const testing::TestParamInfo<AnyRow> &info) const
    {
        return info.param.name;
    }
};

} // namespace table
