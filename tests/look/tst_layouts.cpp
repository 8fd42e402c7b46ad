/*
 * Checks the layout arithmetic and the number-keeping text helpers as plain functions, from values
 * in to values out. A slot ending in _data fills a table, and Qt Test runs the slot of the same
 * name once for each of its rows. There QFETCH reads the inputs by column name, and QTEST compares
 * a result with the expected column. The menu test works out its expected height itself, and the
 * markup test has no table. The class has no fields, so no row depends on another.
 */
#include "core/utils/AnnonceUtils.h"
#include "core/utils/Layouts.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The data table holds its values through Qt's meta-type system, so this enum has to be known
// there to be a column.
Q_DECLARE_METATYPE(SizeClass)

namespace {

/// `text` with a no-break space for each "~".
QString nbsp(const char *text)
{
    // Every "~" is replaced, so an expected text cannot hold a real one.
    return QString::fromUtf8(text).replace(u'~', QChar::Nbsp);
}

} // namespace

/// How the screens use their space, without a window: the breakpoints by size class and
/// area, the readable column, the home's menu and brand line, and numbers kept whole.
class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    /// The five profiles' areas between the bars, portrait and landscape.
    void breakpoints_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("beside");
        // Values are streamed in column order and must have the column's exact type, hence 300.0
        // and not 300 for a qreal.
        QTest::addColumn<qreal>("formColumn");
        QTest::newRow("dpi160") << SizeClass::Dpi160 << false << QSizeF(320, 396) << 1 << false
                                << 300.0;
        QTest::newRow("dpi160 landscape")
            << SizeClass::Dpi160 << false << QSizeF(480, 236) << 1 << false << 420.0;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << false << QSizeF(480, 674) << 1 << false
                                << 450.0;
        QTest::newRow("dpi240 landscape")
            << SizeClass::Dpi240 << false << QSizeF(800, 354) << 2 << false << 560.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << false << QSizeF(720, 1112) << 1 << false
                                << 680.0;
        QTest::newRow("dpi320 landscape")
            << SizeClass::Dpi320 << false << QSizeF(1280, 552) << 2 << false << 760.0;
        QTest::newRow("width1080")
            << SizeClass::Width1080 << false << QSizeF(1080, 1670) << 1 << false << 1030.0;
        QTest::newRow("width1080 landscape")
            << SizeClass::Width1080 << false << QSizeF(1920, 830) << 2 << false << 1100.0;
        QTest::newRow("tablet") << SizeClass::Tablet << true << QSizeF(600, 872) << 1 << false
                                << 560.0;
        QTest::newRow("tablet landscape")
            << SizeClass::Tablet << true << QSizeF(1024, 448) << 2 << true << 640.0;
    }
    void breakpoints()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(bool, tablet);
        QFETCH(QSizeF, area);
        // Width alone does not decide: 800 gives two columns on Dpi240, while 1080 gives one on
        // Width1080.
        QTEST(Layouts::columns(sizeClass, area), "columns");
        QTEST(Layouts::listBesideDetails(tablet, area), "beside");
        // The form's column inside the screen's spacing (25, 20, 10, 15 and 20).
        const int spacing = BySizeClass<int>{25, 20, 10, 15, 20}[sizeClass];
        // The spacing comes off both sides, then a limit per size class applies. Dpi240 upright
        // gets 480 - 2 * 15 = 450, all that is left; on its side 800 - 30 = 770 is cut to 560.
        QTEST(Layouts::formColumnWidth(sizeClass, area.width() - 2 * spacing), "formColumn");
    }

    void theMenuKeepsItsPortraitHeight_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("bars");
        QTest::addColumn<qreal>("brandLine");
        QTest::newRow("tablet") << QSizeF(600, 1024) << 152.0 << 110.0;
        QTest::newRow("dpi160") << QSizeF(320, 480) << 84.0 << 60.0;
        QTest::newRow("width1080") << QSizeF(1080, 1920) << 250.0 << 200.0;
    }
    void theMenuKeepsItsPortraitHeight()
    {
        QFETCH(QSizeF, window);
        QFETCH(qreal, bars);
        QFETCH(qreal, brandLine);
        constexpr qreal margin = 6;
        const QSizeF portrait(window.width(), window.height() - bars);
        // Turning the window swaps its sides but the bars still take their height, so the tablet's
        // 600 x 1024 leaves 1024 x 448.
        const QSizeF landscape(window.height(), window.width() - bars);
        const qreal height = Layouts::menuButtonHeight(portrait, bars, brandLine, margin);
        // What the portrait menu gives each of its three buttons.
        QCOMPARE(height, ((portrait.height() - brandLine) * 0.35 - 4 * margin) / 3);
        // The same height must come from the landscape area, whose width less the bars is the
        // portrait height: 1024 - 152 = 872. For the tablet both give ((872 - 110) * 0.35 - 24) /
        // 3 = 80.9.
        QCOMPARE(Layouts::menuButtonHeight(landscape, bars, brandLine, margin), height);
    }

    void wholeTiles_data()
    {
        QTest::addColumn<qreal>("length");
        QTest::addColumn<qreal>("tile");
        QTest::addColumn<qreal>("cell");
        // Four tiles of 110 fit in 448, and sharing the rest makes each cell 448 / 4 = 112.
        QTest::newRow("four and a bit") << 448.0 << 110.0 << 112.0;
        QTest::newRow("exactly three") << 330.0 << 110.0 << 110.0;
        QTest::newRow("shorter than a tile") << 100.0 << 110.0 << 100.0;
        // A zero length gives the tile's own size, so a view never gets an empty cell before its
        // layout.
        QTest::newRow("not laid out yet") << 0.0 << 110.0 << 110.0;
    }
    void wholeTiles()
    {
        QFETCH(qreal, length);
        QFETCH(qreal, tile);
        QTEST(Layouts::wholeTileCell(length, tile), "cell");
    }

    void numbersStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a price") << u"176 000 DH"_s << nbsp("176~000~DH");
        QTest::newRow("a million") << u"1 250 000 DH"_s << nbsp("1~250~000~DH");
        // Only the spaces inside the number and before its unit are bound; those around the dash
        // stay ordinary, so the line can still break there.
        QTest::newRow("a mileage") << u"Agadir - 24 500 km"_s << nbsp("Agadir - 24~500~km");
        QTest::newRow("words alone") << u"Photo 1 sur 4"_s << u"Photo 1 sur 4"_s;
    }
    void numbersStayWhole()
    {
        QFETCH(QString, text);
        QTEST(AnnonceUtils::keepNumbersTogether(text), "kept");
    }

    void numbersStayWholeInMarkup()
    {
        // In markup the bound spaces become &nbsp; entities, while the space inside a tag, as in
        // "<font size", must stay as it is.
        QCOMPARE(
            AnnonceUtils::keepNumbersTogetherInMarkup(
                u"<font size=\"16\"><b>Dacia</b> 2021 - <font color=\"#c0392b\">109 000 DH"
                "</font><br/>Agadir - 24 500 km</font>"_s),
            u"<font size=\"16\"><b>Dacia</b> 2021 - <font color=\"#c0392b\">109&nbsp;000&nbsp;DH"
            "</font><br/>Agadir - 24&nbsp;500&nbsp;km</font>"_s);
    }
};

// No application object is created, so a test added here cannot rely on one, nor on windows.
QTEST_APPLESS_MAIN(TestLayouts)
#include "tst_layouts.moc"
