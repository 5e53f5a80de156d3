// The window's layout arithmetic: the row of controls making room for wider
// captions, the smallest client size, the entry and result following the
// window's size, and the height that shows a whole result.
#include "support/table.h"
#include "windowrules/layout.h"

#include <gtest/gtest.h>

using namespace windowrules;

namespace windowrules {

// Rectangles and sizes shown in failures as the numbers they hold.
void PrintTo(const Rect &r, std::ostream *os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

void PrintTo(const Size &s, std::ostream *os)
{
    *os << s.width << " x " << s.height;
}

} // namespace windowrules

namespace {

// The designed row with every caption fitting its place, and "Threaded
// (async)" `wideCaption` wide when given.
std::vector<RowControl> DesignedRow(int wideCaption = 0)
{
    std::vector<RowControl> row;
    for (const Place &place : FixedPlaces) {
        const bool box = place.name[1] == 'd' || place.name[1] == 'e';
        const int shown = box ? (place.name[1] == 'd' ? 13 : 90) : 50;
        row.push_back({place.rect, shown, box});
    }
    if (wideCaption > 0) {
        row[4].shownWidth = wideCaption;
    }
    return row;
}

std::vector<Rect> DesignedPlaces()
{
    std::vector<Rect> places;
    for (const Place &place : FixedPlaces) {
        places.push_back(place.rect);
    }
    return places;
}

struct RowRow : table::Row
{
    std::vector<RowControl> row;
    std::vector<Rect> places;
};

using RowPlacesTest = table::Test<RowRow>;

TEST_P(RowPlacesTest, WidensAndMovesAlong)
{
    EXPECT_EQ(RowPlaces(GetParam().row), GetParam().places);
}

// A wider button moves the box beside it along, which moves "Baca".
RowRow WideButton()
{
    RowRow r{"AWideButtonMovesTheBoxAndBaca", DesignedRow(), DesignedPlaces()};
    r.row[0].shownWidth = 90; // "Terbilang" needs 90
    r.places[0] = {8, 56, 90, 25};
    r.places[2] = {98, 60, 25, 17};
    r.places[1] = {111, 56, 75, 25};
    return r;
}

// The box widens to 125 and pushes "Salin" right by what it shows beyond 307.
RowRow WideBox()
{
    RowRow r{"AWideBoxCaptionMovesSalin", DesignedRow(125), DesignedPlaces()};
    r.places[4] = {187, 60, 125, 17};
    r.places[3] = {312, 56, 75, 25};
    return r;
}

INSTANTIATE_TEST_SUITE_P(Rows, RowPlacesTest,
                         testing::Values(RowRow{"CaptionsFitTheDesignedPlaces", DesignedRow(),
                                                DesignedPlaces()},
                                         WideBox(), WideButton()),
                         table::RowName());

TEST(MinimumClientSizeTest, KeepsTheDesignedWidthAndThreeLines)
{
    // The designed row keeps the designed width; three lines of 13 pixels.
    EXPECT_EQ(MinimumClientSize(RowPlaces(DesignedRow()), 13), (Size{390, 88 + 39 + 6}));
    // A row reaching 400 keeps its margin of 8.
    EXPECT_EQ(MinimumClientSize({Rect{300, 56, 100, 25}}, 13).width, 408);
}

struct GrowRow : table::Row
{
    Size client;
    Rect entry;
    Rect result;
};

using GrowingControlsTest = table::Test<GrowRow>;

TEST_P(GrowingControlsTest, FollowTheClientSize)
{
    const GrowRow &row = GetParam();
    EXPECT_EQ(EntryGeometry(row.client), row.entry);
    EXPECT_EQ(ResultGeometry(row.client), row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GrowingControlsTest,
    testing::Values(GrowRow{"DesignedSize", {390, 248}, {7, 8, 377, 44}, {8, 88, 377, 154}},
                    GrowRow{"WiderAndTaller", {500, 300}, {7, 8, 487, 44}, {8, 88, 487, 206}},
                    GrowRow{"NeverNegative", {0, 0}, {7, 8, 0, 44}, {8, 88, 0, 0}}),
    table::RowName());

TEST(OptionsGeometryTest, SitsInTheResultsTopRightCorner)
{
    EXPECT_EQ(OptionsGeometry({390, 248}, {60, 20}), (Rect{325, 88, 60, 20}));
    EXPECT_EQ(OptionsGeometry({500, 300}, {60, 20}), (Rect{435, 88, 60, 20}));
}

struct FitRow : table::Row
{
    int height;
    int roomGiven;
    int areaHeight;
    int needed;
    int maxHeight;
    int fitHeight;
    int fitRoom;
};

using FitResultTest = table::Test<FitRow>;

TEST_P(FitResultTest, GrowsAndGivesBack)
{
    const FitRow &row = GetParam();
    const ResultFit fit =
        FitResult(row.height, row.roomGiven, row.areaHeight, row.needed, 133, row.maxHeight);
    EXPECT_EQ(fit.height, row.fitHeight);
    EXPECT_EQ(fit.roomGiven, row.fitRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FitResultTest,
    testing::Values(FitRow{"FitsUnchanged", 248, 0, 154, 100, 1000, 248, 0},
                    FitRow{"GrowsForATallerResult", 248, 0, 154, 200, 1000, 294, 46},
                    FitRow{"ShrinksBackForAShorterOne", 294, 46, 200, 100, 1000, 248, 0},
                    FitRow{"GrowsFromAGrownWindow", 294, 46, 200, 300, 1000, 394, 146},
                    FitRow{"NoTallerThanTheScreen", 248, 0, 154, 2000, 700, 700, 452},
                    FitRow{"NeverBelowTheMinimum", 120, 0, 26, 0, 1000, 133, 13}),
    table::RowName());

struct ScreenRow : table::Row
{
    int top;
    int bottom;
    int expected;
};

using TopOnScreenTest = table::Test<ScreenRow>;

TEST_P(TopOnScreenTest, MovesUpOnlyAsFarAsNeeded)
{
    EXPECT_EQ(TopOnScreen(GetParam().top, GetParam().bottom, 0, 767), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TopOnScreenTest,
                         testing::Values(ScreenRow{"OnTheScreenStays", 100, 500, 100},
                                         ScreenRow{"BelowTheScreenMovesUp", 400, 800, 367},
                                         ScreenRow{"NotAboveTheScreensTop", 10, 900, 0}),
                         table::RowName());

} // namespace
