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
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
