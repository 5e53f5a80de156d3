// The window's layout arithmetic: where each control sits at 96 dpi, how the
// row of buttons makes room for wider captions, where the entry and the
// result go as the window grows, and the height that shows the whole result.
// Pure functions of sizes in logical pixels (96 dpi); a view measures its
// controls, scales for its screen and applies them.
#pragma once

#include <limits>
#include <vector>

namespace windowrules {

/// A size in logical pixels.
struct Size
{
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size a, Size b)
    {
        return a.width == b.width && a.height == b.height;
    }
};

/// A rectangle in logical pixels: its left, top, width and height.
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return x + width; }   // just past the last column
    constexpr int bottom() const { return y + height; } // just past the last row
    friend constexpr bool operator==(Rect a, Rect b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

/// Client area at 96 dpi; views scale these logical pixels on high-DPI screens.
inline constexpr Size ClientSize{390, 248};

/// Where each fixed control sits in the client area. The entry `cb` and the
/// result `ch` are placed from their margins (EntryGeometry(),
/// ResultGeometry()), since they grow with the window.
struct Place
{
    const char *name; // objectName of the control
    Rect rect;        // its geometry, in logical pixels
};
inline constexpr Place FixedPlaces[] = {
    {"cc", {8, 56, 75, 25}},   // "Terbilang"
    {"cf", {106, 56, 75, 25}}, // "Baca"
    {"cd", {88, 60, 25, 17}},  // auto-read box
    {"cg", {307, 56, 75, 25}}, // "Salin"
    {"ce", {187, 60, 110, 17}} // "Threaded (async)"
};

/// Room a button keeps around its caption: the frame and the margins of the
/// styles Qt ships, at the window's font.
inline constexpr int ButtonPadding = 12;

/// A control of the row as measured: its designed place, the width that
/// shows its caption whole, and whether it is a check box (which shows only
/// its box and caption, so the rest of its width may lie under the next).
struct RowControl
{
    Rect designed;
    int shownWidth;
    bool checkBox;
};

/// The places of the row's controls, in the order given: left to right, a
/// control whose caption needs more than its designed width is widened, and
/// the controls right of it move along only as far as they would otherwise
/// overlap what it shows.
std::vector<Rect> RowPlaces(const std::vector<RowControl> &row);

/// The fewest lines of the result the window keeps room for (more scroll).
inline constexpr int MinimumResultLines = 3;

/// The smallest client size that shows every control of the placed row whole
/// and `MinimumResultLines` lines of the result at `lineSpacing`.
Size MinimumClientSize(const std::vector<Rect> &placedRow, int lineSpacing);

/// The entry's and the result area's geometry in a client area of `client`.
Rect EntryGeometry(Size client);
Rect ResultGeometry(Size client);

/// The options button of size `button`: in the top right corner of the
/// result area, beside the result's short first line ("Nominal :").
Rect OptionsGeometry(Size client, Size button);

/// The window's height that shows the whole result, and the room that adds
/// to the height the window would have without it.
struct ResultFit
{
    int height;
    int roomGiven;
};

/// The height for a result `needed` pixels tall, in a window now `height`
/// tall whose result area is `areaHeight`, with `roomGiven` of that height
/// added for the previous result: grown or shrunk back as far as the result
/// needs, never above `maxHeight` nor below `minimumHeight`. The same for a
/// width.
ResultFit FitResult(int height, int roomGiven, int areaHeight, int needed, int minimumHeight,
                    int maxHeight = std::numeric_limits<int>::max());

/// The top of a window now at `top` whose frame would end at `bottom`, moved
/// up as far as needed (but not above `availableTop`) to end at
/// `availableBottom`. The same for a left edge.
int TopOnScreen(int top, int bottom, int availableTop, int availableBottom);

} // namespace windowrules
