// The window's layout arithmetic: the row of controls, the growing entry and
// result, the height for a result.
#include "windowrules/layout.h"

#include <algorithm>
#include <numeric>

namespace windowrules {

namespace {

// The entry: left 7, top 8, height 44; it keeps 6 pixels to the right edge.
constexpr Rect EntryPlace{7, 8, 377, 44};
// The result: left 8, top 88; it keeps 5 pixels to the right and 6 to the bottom.
constexpr Rect ResultPlace{8, 88, 377, 154};
// The right margin the row of buttons keeps to the window's edge.
constexpr int RowRightMargin = 8;

} // namespace

std::vector<Rect> RowPlaces(const std::vector<RowControl> &row)
{
    std::vector<std::size_t> order(row.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&row](std::size_t a, std::size_t b) {
        return row[a].designed.x < row[b].designed.x;
    });
    std::vector<Rect> places(row.size());
    int right = 0; // right edge of what the previous controls show
    for (const std::size_t i : order) {
        const RowControl &c = row[i];
        Rect rect{std::max(c.designed.x, right), c.designed.y,
                  std::max(c.designed.width, c.shownWidth), c.designed.height};
        places[i] = rect;
        right = rect.x + (c.checkBox ? c.shownWidth : rect.width);
    }
    return places;
}

Size MinimumClientSize(const std::vector<Rect> &placedRow, int lineSpacing)
{
    int rowRight = 0;
    for (const Rect &rect : placedRow) {
        rowRight = std::max(rowRight, rect.right());
    }
    const int resultMinimum = lineSpacing * MinimumResultLines;
    return {std::max(ClientSize.width, rowRight + RowRightMargin),
            ResultPlace.y + resultMinimum + (ClientSize.height - ResultPlace.bottom())};
}

Rect EntryGeometry(Size client)
{
    const int growX = client.width - ClientSize.width;
    return {EntryPlace.x, EntryPlace.y, std::max(0, EntryPlace.width + growX), EntryPlace.height};
}

Rect ResultGeometry(Size client)
{
    const int growX = client.width - ClientSize.width;
    const int growY = client.height - ClientSize.height;
    return {ResultPlace.x, ResultPlace.y, std::max(0, ResultPlace.width + growX),
            std::max(0, ResultPlace.height + growY)};
}

Rect OptionsGeometry(Size client, Size button)
{
    const Rect result = ResultGeometry(client);
    return {result.right() - button.width, result.y, button.width, button.height};
}

ResultFit FitResult(int height, int roomGiven, int areaHeight, int needed, int minimumHeight,
                    int maxHeight)
{
    const int base = height - roomGiven;
    const int areaAtBase = areaHeight - roomGiven;
    int target = base + std::max(0, needed - areaAtBase);
    target = std::min(target, maxHeight);
    target = std::max(target, minimumHeight);
    return {target, std::max(0, target - base)};
}

int TopOnScreen(int top, int bottom, int availableTop, int availableBottom)
{
    if (bottom <= availableBottom) {
        return top;
    }
    return std::max(availableTop, top - (bottom - availableBottom));
}

} // namespace windowrules
