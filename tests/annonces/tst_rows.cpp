/*
 * Data-driven Qt Test cases for the static markup conversion of a list row, plus one check of the
 * row's scaled text sizes. Qt Test runs each slot ending in _data first, then calls the slot of
 * the same name without that suffix once per row of the table. The two conversion tests compare
 * whole output strings, so a change in spacing, tag case or entity form fails them. The scaling
 * test builds its own renderer and shares no state with the others.
 */
#include "ui/views/renderers/ListIconItemRenderer.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// What a list row makes of the preview markup it is given.
class TestRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontSizesBecomeTheTextsPixelSize_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("styledText");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("the gateway's preview")
            << u"<font size=\"16\"><b>Dacia Logan</b> 2015 - <font color=\"#c0392b\">62 000 DH"
               "</font><br/>Rabat - 98 000 km</font>"_s
            << u"<font><b>Dacia Logan</b> 2015 - <font color=\"#c0392b\">62 000 DH</font><br/>"
               "Rabat - 98 000 km</font>"_s
            << 16;
        // Both sizes leave the markup, but only the first, 12, is reported; the later 9 is
        // dropped. Tag case and the other attributes come through as written.
        QTest::newRow(
            "quoted with ', unquoted, upper case, beside other attributes; the first wins")
            << u"<FONT face='Arial' SIZE='12'>a</FONT><font size=9 color=\"red\">b</font>"_s
            << u"<FONT face='Arial'>a</FONT><font color=\"red\">b</font>"_s << 12;
        // A pixel size of 0 means the markup gave no absolute size.
        QTest::newRow("a relative size goes, text outside the tags stays")
            << u"size=\"3\" <font size=\"+2\">x</font>"_s << u"size=\"3\" <font>x</font>"_s << 0;
        QTest::newRow("no markup") << u"62 000 DH"_s << u"62 000 DH"_s << 0;
    }
    void fontSizesBecomeTheTextsPixelSize()
    {
        // QFETCH finds a column by its name and type, so these must match the addColumn calls.
        QFETCH(QString, markup);
        QFETCH(QString, styledText);
        QFETCH(int, pixelSize);
        const ListIconItemRenderer::StyledText styled = ListIconItemRenderer::toStyledText(markup);
        QCOMPARE(styled.text, styledText);
        QCOMPARE(styled.pixelSize, pixelSize);
    }

    void sizesFollowTheTextScale()
    {
        ListIconItemRenderer row;
        row.setStyleTextSize(16);
        row.setMessage(u"<font size=\"15\">a</font>"_s);
        row.setTextScale(1.5);
        QCOMPARE(row.labelTextSize(), 24);
        // 15 * 1.5 is 22.5, which has to round up to 23; truncating would give 22.
        QCOMPARE(row.messageTextSize(), 23);
        row.setMessage(u"no size"_s);
        // With no size in the new message, the style's 16 applies again (16 * 1.5 = 24), so the
        // earlier 15 must not linger.
        QCOMPARE(row.messageTextSize(), 24);
    }

    void markupIsBounded_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("styledText");
        const QString font = u"<font size=\"16\">"_s;
        QTest::newRow("20,000 nested font tags")
            << font.repeated(20000) + u"x"_s + u"</font>"_s.repeated(20000)
            << u"<font>"_s.repeated(ListIconItemRenderer::MaxStyledTextDepth) +
                   u"</font>"_s.repeated(ListIconItemRenderer::MaxStyledTextDepth);
        // Of 20 levels, the first 8 keep their tags; the other 12 lose theirs but leave their
        // letters in the innermost element. The literal 8 ties this row to the value of
        // MaxStyledTextDepth.
        QTest::newRow("text at every level of a deep nesting")
            << u"<b>a"_s.repeated(20) + u"</b>"_s.repeated(20)
            << u"<b>a"_s.repeated(8) + u"a"_s.repeated(12) + u"</b>"_s.repeated(8);
        QTest::newRow("a long text stops")
            << u"a"_s.repeated(5000) << u"a"_s.repeated(ListIconItemRenderer::MaxStyledTextLength);
        QTest::newRow("unclosed elements are closed")
            << u"<b><font size=\"12\">x"_s << u"<b><font>x</font></b>"_s;
        // The </b> first closes the open <i>, so y ends up plain and the final </i> has nothing
        // left to close.
        QTest::newRow("a close tag closes what it holds")
            << u"<b><i>x</b>y</i>"_s << u"<b><i>x</i></b>y"_s;
        QTest::newRow("a stray close tag goes") << u"x</b>y"_s << u"xy"_s;
        QTest::newRow("a lone < is text") << u"a < b"_s << u"a &lt; b"_s;
        QTest::newRow("pictures are never fetched")
            << u"<img src=\"http://127.0.0.1:9/x.png\">x<IMG src='y.png'/>"_s << u"x"_s;
        QTest::newRow("line breaks and links stay")
            << u"a<br/>b<br><a href=\"http://127.0.0.1:9/\">c</a>"_s
            << u"a<br/>b<br><a href=\"http://127.0.0.1:9/\">c</a>"_s;
    }
    void markupIsBounded()
    {
        QFETCH(QString, markup);
        QFETCH(QString, styledText);
        QCOMPARE(ListIconItemRenderer::toStyledText(markup).text, styledText);
    }
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
