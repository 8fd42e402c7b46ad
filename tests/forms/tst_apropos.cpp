/*
 * Checks the about screen's links and sizes through the two classes behind them. The link tests
 * build an `AproposLinks` from the sample settings and a `RecordingAddressOpener`, call `open()`
 * and read back what the opener recorded. The size test drives a bare `AproposView` through
 * `setSizeClass()`. The functions ending in `_data` supply the rows for the tests of the same
 * name.
 */
#include "core/services/AppSettings.h"
#include "support/RecordingAddressOpener.h"
#include "ui/views/AproposView.h"
#include "ui/views/components/AproposLinks.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows of `eachLinkOpensItsAddress_data` repeat these addresses as literals, so change both
// together. Each caller gets its own copy and may alter it.
AppSettings settings()
{
    AppSettings s;
    s.webHost = QUrl(u"http://127.0.0.1:8765"_s);
    s.makerSite = QUrl(u"https://maker.example/"_s);
    s.makerContact = u"contact@maker.example"_s;
    s.makerFacebook = QUrl(u"https://facebook.example/maker"_s);
    s.makerTwitter = QUrl(u"https://twitter.example/maker"_s);
    s.makerGooglePlus = QUrl(u"https://plus.example/+maker"_s);
    return s;
}

} // namespace

/// The about screen's links and sizes, no window.
class TestApropos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachLinkOpensItsAddress_data()
    {
        QTest::addColumn<AproposLinks::Link>("link");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("service") << AproposLinks::ServiceSite << QUrl(u"http://127.0.0.1:8765"_s);
        QTest::newRow("mail") << AproposLinks::MakerMail << QUrl(u"mailto:contact@maker.example"_s);
        QTest::newRow("site") << AproposLinks::MakerSite << QUrl(u"https://maker.example/"_s);
        QTest::newRow("facebook") << AproposLinks::MakerFacebook
                                  << QUrl(u"https://facebook.example/maker"_s);
        QTest::newRow("twitter") << AproposLinks::MakerTwitter
                                 << QUrl(u"https://twitter.example/maker"_s);
        QTest::newRow("google+") << AproposLinks::MakerGooglePlus
                                 << QUrl(u"https://plus.example/+maker"_s);
    }
    void eachLinkOpensItsAddress()
    {
        QFETCH(AproposLinks::Link, link);
        QFETCH(QUrl, opened);
        RecordingAddressOpener opener;
        AproposLinks links(settings(), opener);
        links.open(link);
        // Comparing the whole list also fails a link that opens nothing or opens twice.
        QCOMPARE(opener.opened, QList<QUrl>{opened});
    }

    /// A settings file is outside input: it opens web pages and one mail address, nothing else.
    void onlyWebPagesAndOneMailAddress()
    {
        AppSettings hostile = settings();
        hostile.makerSite = QUrl(u"file:///etc/passwd"_s);
        hostile.makerFacebook = QUrl(u"javascript:alert(1)"_s);
        // Pasted as is after `mailto:`, the `?` would start a query that adds a recipient and a
        // body.
        hostile.makerContact = u"contact@maker.example?bcc=everyone@example.ma&body=x"_s;
        RecordingAddressOpener opener;
        AproposLinks links(hostile, opener);
        links.open(AproposLinks::MakerSite);
        links.open(AproposLinks::MakerFacebook);
        QVERIFY(opener.opened.isEmpty());

        links.open(AproposLinks::MakerMail);
        QCOMPARE(opener.opened.size(), 1);
        const QUrl mail = opener.opened.first();
        QCOMPARE(mail.scheme(), u"mailto"_s);
        QVERIFY(!mail.hasQuery());
        // `path()` decodes by default, so an escaped `?` compares equal to the raw text: the whole
        // setting stayed one address.
        QCOMPARE(mail.path(), hostile.makerContact);
    }

    void sizesOfTheSizeClass_data()
    {
        // An int column, since QTest requires the streamed type to match the column's; hence the
        // casts in the rows.
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<int>("margin");
        QTest::newRow("width1080") << int(SizeClass::Width1080) << 40 << 25;
        QTest::newRow("tablet") << int(SizeClass::Tablet) << 23 << 20;
        // From here the margin is a sixteenth of the number in the class name: 160 gives 10, 240
        // gives 15, 320 gives 20.
        QTest::newRow("dpi160: a whole number") << int(SizeClass::Dpi160) << 12 << 10;
        QTest::newRow("dpi240") << int(SizeClass::Dpi240) << 18 << 15;
        QTest::newRow("dpi320") << int(SizeClass::Dpi320) << 23 << 20;
    }
    void sizesOfTheSizeClass()
    {
        QFETCH(int, sizeClass);
        AproposView view;
        // Must come before `setSizeClass()`, which replaces this starting margin; the view is new
        // for each row.
        QCOMPARE(view.margin(), AproposView::InitialMargin);
        view.setSizeClass(sizeClass);
        QTEST(view.textSize(), "textSize");
        QTEST(view.margin(), "margin");
    }
};

QTEST_MAIN(TestApropos)
#include "tst_apropos.moc"
