// The window's layout arithmetic without a window: the row of controls making
// room for wider captions, the smallest client size, the entry and result
// following the window's size, and the height that shows a whole result.
#include "uutama/layout.h"

#include <QTest>

using namespace windowlayout;

Q_DECLARE_METATYPE(QVector<RowControl>)

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void rowPlaces_data();
    void rowPlaces();
    void minimumClientSize();
    void growingControls_data();
    void growingControls();
    void fitResult_data();
    void fitResult();
    void topOnScreen_data();
    void topOnScreen();
};

namespace {

// The designed row with every caption fitting its place.
QVector<RowControl> DesignedRow(int wideCaption = 0)
{
    QVector<RowControl> row;
    for (const Place &place : FixedPlaces) {
        const bool box = place.name[1] == 'd' || place.name[1] == 'e';
        const int shown = box ? (place.name[1] == 'd' ? 13 : 90) : 50;
        row.push_back({place.rect, shown, box});
    }
    if (wideCaption > 0) {
        row[4].shownWidth = wideCaption; // "Threaded (async)" in a wider face
    }
    return row;
}

} // namespace

void LayoutTest::rowPlaces_data()
{
    QTest::addColumn<QVector<RowControl>>("row");
    QTest::addColumn<QVector<QRect>>("places");

    QVector<QRect> designed;
    for (const Place &place : FixedPlaces) {
        designed << place.rect;
    }
    QTest::newRow("captions fit: the designed places") << DesignedRow() << designed;
    // The box widens to 125 and pushes "Salin" right by what it shows beyond 307.
    QVector<QRect> wide = designed;
    wide[4] = QRect(187, 60, 125, 17);
    wide[3] = QRect(312, 56, 75, 25);
    QTest::newRow("a wide box caption moves Salin") << DesignedRow(125) << wide;
    // A wider button moves the box under it along, which moves "Baca".
    QVector<RowControl> wideButton = DesignedRow();
    wideButton[0].shownWidth = 90; // "Terbilang" needs 90
    QVector<QRect> moved = designed;
    moved[0] = QRect(8, 56, 90, 25);
    moved[2] = QRect(98, 60, 25, 17);
    moved[1] = QRect(111, 56, 75, 25);
    moved[4] = QRect(187, 60, 110, 17);
    QTest::newRow("a wide button moves the box and Baca") << wideButton << moved;
}

void LayoutTest::rowPlaces()
{
    QFETCH(QVector<RowControl>, row);
    QFETCH(QVector<QRect>, places);
    QCOMPARE(RowPlaces(row), places);
}

void LayoutTest::minimumClientSize()
{
    // The designed row keeps the designed width; three lines of 13 pixels.
    QCOMPARE(MinimumClientSize(RowPlaces(DesignedRow()), 13), QSize(390, 88 + 39 + 6));
    // A row reaching 400 keeps its margin of 8.
    QCOMPARE(MinimumClientSize({QRect(300, 56, 100, 25)}, 13).width(), 408);
}

void LayoutTest::growingControls_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("entry");
    QTest::addColumn<QRect>("result");

    QTest::newRow("designed size")
        << QSize(390, 248) << QRect(7, 8, 377, 44) << QRect(8, 88, 377, 154);
    QTest::newRow("wider and taller")
        << QSize(500, 300) << QRect(7, 8, 487, 44) << QRect(8, 88, 487, 206);
    QTest::newRow("never negative") << QSize(0, 0) << QRect(7, 8, 0, 44) << QRect(8, 88, 0, 0);
}

void LayoutTest::growingControls()
{
    QFETCH(QSize, client);
    QFETCH(QRect, entry);
    QFETCH(QRect, result);
    QCOMPARE(EntryGeometry(client), entry);
    QCOMPARE(ResultGeometry(client), result);
}

void LayoutTest::fitResult_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("roomGiven");
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<int>("needed");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("fitHeight");
    QTest::addColumn<int>("fitRoom");

    QTest::newRow("fits: unchanged") << 248 << 0 << 154 << 100 << 1000 << 248 << 0;
    QTest::newRow("grows for a taller result") << 248 << 0 << 154 << 200 << 1000 << 294 << 46;
    QTest::newRow("shrinks back for a shorter one") << 294 << 46 << 200 << 100 << 1000 << 248 << 0;
    QTest::newRow("grows from a grown window") << 294 << 46 << 200 << 300 << 1000 << 394 << 146;
    QTest::newRow("no taller than the screen") << 248 << 0 << 154 << 2000 << 700 << 700 << 452;
    QTest::newRow("never below the minimum") << 120 << 0 << 26 << 0 << 1000 << 133 << 13;
}

void LayoutTest::fitResult()
{
    QFETCH(int, height);
    QFETCH(int, roomGiven);
    QFETCH(int, areaHeight);
    QFETCH(int, needed);
    QFETCH(int, maxHeight);
    QFETCH(int, fitHeight);
    QFETCH(int, fitRoom);
    const ResultFit fit = FitResult(height, roomGiven, areaHeight, needed, 133, maxHeight);
    QCOMPARE(fit.height, fitHeight);
    QCOMPARE(fit.roomGiven, fitRoom);
}

void LayoutTest::topOnScreen_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("expected");

    QTest::newRow("on the screen: stays") << 100 << 500 << 100;
    QTest::newRow("below the screen: moves up") << 400 << 800 << 367;
    QTest::newRow("not above the screen's top") << 10 << 900 << 0;
}

void LayoutTest::topOnScreen()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, expected);
    QCOMPARE(TopOnScreen(top, bottom, 0, 767), expected);
}

QTEST_GUILESS_MAIN(LayoutTest)
#include "layout_test.moc"
