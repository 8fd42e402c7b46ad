#include "views/renderers/ListIconItemRenderer.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// What a list row makes of the preview markup it is given.
class TestRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontSizesBecomePixelSizes_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("richText");
        QTest::newRow("the gateway's preview")
            << u"<font size=\"16\"><b>Dacia Logan</b> 2015 - <font color=\"#c0392b\">62 000 DH"
               "</font><br/>Rabat - 98 000 km</font>"_s
            << u"<font style=\"font-size:16px\"><b>Dacia Logan</b> 2015 - <font color=\"#c0392b\">"
               "62 000 DH</font><br/>Rabat - 98 000 km</font>"_s;
        QTest::newRow("quoted with ', unquoted, upper case, beside other attributes")
            << u"<FONT face='Arial' SIZE='12'>a</FONT><font size=9 color=\"red\">b</font>"_s
            << u"<FONT face='Arial' style=\"font-size:12px\">a</FONT>"
               "<font style=\"font-size:9px\" color=\"red\">b</font>"_s;
        QTest::newRow("a relative size and text outside the tags stay")
            << u"size=\"3\" <font size=\"+2\">x</font>"_s
            << u"size=\"3\" <font size=\"+2\">x</font>"_s;
        QTest::newRow("no markup") << u"62 000 DH"_s << u"62 000 DH"_s;
    }
    void fontSizesBecomePixelSizes()
    {
        QFETCH(QString, markup);
        QFETCH(QString, richText);
        QCOMPARE(ListIconItemRenderer::toRichText(markup), richText);
    }

    void fontSizesFollowTheTextScale()
    {
        const QString markup = u"<font size=\"16\">a<font size='9' color=\"red\">b</font></font>"_s;
        QCOMPARE(ListIconItemRenderer::toRichText(markup, 1.5),
                 u"<font style=\"font-size:24px\">a<font style=\"font-size:14px\" color=\"red\">b"
                 "</font></font>"_s);
    }

    void markupIsBounded_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("richText");
        const QString font = u"<font size=\"16\">"_s;
        const QString pixelFont = u"<font style=\"font-size:16px\">"_s;
        QTest::newRow("20,000 nested font tags")
            << font.repeated(20000) + u"x"_s + u"</font>"_s.repeated(20000)
            << pixelFont.repeated(ListIconItemRenderer::MaxRichTextDepth) +
                   u"</font>"_s.repeated(ListIconItemRenderer::MaxRichTextDepth);
        QTest::newRow("text at every level of a deep nesting")
            << u"<b>a"_s.repeated(20) + u"</b>"_s.repeated(20)
            << u"<b>a"_s.repeated(8) + u"a"_s.repeated(12) + u"</b>"_s.repeated(8);
        QTest::newRow("a long text stops")
            << u"a"_s.repeated(5000) << u"a"_s.repeated(ListIconItemRenderer::MaxRichTextLength);
        QTest::newRow("unclosed elements are closed")
            << u"<b><font size=\"12\">x"_s << u"<b><font style=\"font-size:12px\">x</font></b>"_s;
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
        QFETCH(QString, richText);
        QCOMPARE(ListIconItemRenderer::toRichText(markup), richText);
    }
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
