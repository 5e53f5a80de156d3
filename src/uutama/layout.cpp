// The window's layout arithmetic: the row of controls, the growing entry and
// result, the height for a result.
#include "uutama/layout.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace windowlayout {

namespace {

// The entry: left 7, top 8, height 44; it keeps 6 pixels to the right edge.
constexpr QRect EntryPlace(7, 8, 377, 44);
// The result: left 8, top 88; it keeps 5 pixels to the right and 6 to the bottom.
constexpr QRect ResultPlace(8, 88, 377, 154);
// The right margin the row of buttons keeps to the window's edge.
constexpr int RowRightMargin = 8;

} // namespace

QVector<QRect> RowPlaces(const QVector<RowControl> &row)
{
    std::vector<int> order(static_cast<size_t>(row.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&row](int a, int b) { return row[a].designed.x() < row[b].designed.x(); });
    QVector<QRect> places(row.size());
    int right = 0; // right edge of what the previous controls show
    for (const int i : order) {
        const RowControl &c = row[i];
        QRect rect(c.designed.x(), c.designed.y(), std::max(c.designed.width(), c.shownWidth),
                   c.designed.height());
        rect.moveLeft(std::max(rect.x(), right));
        places[i] = rect;
        right = rect.x() + (c.checkBox ? c.shownWidth : rect.width());
    }
    return places;
}

QSize MinimumClientSize(const QVector<QRect> &placedRow, int lineSpacing)
{
    int rowRight = 0;
    for (const QRect &rect : placedRow) {
        rowRight = std::max(rowRight, rect.right() + 1);
    }
    const int resultMinimum = lineSpacing * MinimumResultLines;
    return QSize(std::max(ClientSize.width(), rowRight + RowRightMargin),
                 ResultPlace.y() + resultMinimum +
                     (ClientSize.height() - ResultPlace.bottom() - 1));
}

QRect EntryGeometry(QSize client)
{
    const int growX = client.width() - ClientSize.width();
    return QRect(EntryPlace.x(), EntryPlace.y(), std::max(0, EntryPlace.width() + growX),
                 EntryPlace.height());
}

QRect ResultGeometry(QSize client)
{
    const int growX = client.width() - ClientSize.width();
    const int growY = client.height() - ClientSize.height();
    return QRect(ResultPlace.x(), ResultPlace.y(), std::max(0, ResultPlace.width() + growX),
                 std::max(0, ResultPlace.height() + growY));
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

} // namespace windowlayout
