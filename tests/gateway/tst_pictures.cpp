// Every picture URL the demo gateway names is served as a real image: thumbnails and pictures
// of ads, brand logos and their high-resolution variant, model cards; plus the ad pages.

#include "gateway/GatewayClient.h"
#include "support/GatewayProcess.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// One gateway process, started in initTestCase, answers most tests. The cache and stability tests
// start their own, because one reads the process's whole request log and the other compares two
// runs.
class PicturesTest : public QObject
{
    Q_OBJECT

private:
    GatewayProcess m_gateway;

    // Gives a null image for any failure: a status other than 200, a content type of another
    // format, or bytes that do not decode. Callers thus need a single isNull() check, and print
    // the URL when it fails.
    static QImage fetchImage(const QString &url, const char *format)
    {
        const HttpResult http = httpGet(QUrl(url));
        // A prefix match, so parameters after the type are accepted. One QByteArray is needed
        // because two plain character pointers cannot be added.
        if (http.status != 200 ||
            !http.contentType.startsWith(QByteArray(QByteArray("image/") + format)))
            return {};
        return QImage::fromData(http.body, format);
    }

private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them all if it fails.
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }

    void adPictures_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        // Both services must return ads with the same members, since one test body checks both
        // rows.
        QTest::newRow("new ads") << u"Nouvelles"_s << u"getNewAnnonces"_s;
        QTest::newRow("good deals") << u"BonnesAffaires"_s << u"getBonnesAffaires"_s;
    }

    void adPictures()
    {
        QFETCH(QString, service);
        QFETCH(QString, method);
        const auto ads =
            resultList(amfCall(m_gateway.gatewayUrl(), service, method, {AmfValue::integer(16)}));
        // With an empty list the loop below would check nothing and the test would pass.
        QVERIFY(!ads.isEmpty());
        for (const AmfValue &annonce : ads) {
            const QImage thumb = fetchImage(annonce.value(u"thumb").toString(), "jpeg");
            QVERIFY2(!thumb.isNull(), qPrintable(annonce.value(u"thumb").toString()));
            // An ad without pictures passes here; its thumbnail and page are still checked.
            for (const AmfValue &image : annonce.value(u"images").elements()) {
                const QString source = image.value(u"source").toString();
                const QImage picture = fetchImage(source, "jpeg");
                QVERIFY2(!picture.isNull(), qPrintable(source));
                // Strictly wider: a gateway that served the thumbnail again as the picture would
                // fail.
                QVERIFY(picture.width() > thumb.width());
            }
            const HttpResult page = httpGet(QUrl(annonce.value(u"link").toString()));
            QCOMPARE(page.status, 200);
            QVERIFY(page.contentType.startsWith("text/html"));
            // A plain search in the page's source, so the title must appear there character for
            // character.
            QVERIFY(QString::fromUtf8(page.body).contains(annonce.value(u"title").toString()));
        }
    }

    void logosAndModels()
    {
        const auto marques =
            resultList(amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"getAllMarques"_s, {}));
        // The exact count also keeps the loop from passing on an empty list.
        QCOMPARE(marques.size(), 30);
        for (const AmfValue &marque : marques) {
            const QString logo = marque.value(u"file_logo").toString();
            // Besides tying the logo to this gateway's own address, this guarantees the path
            // segment that the replacement below looks for.
            QVERIFY2(logo.startsWith(m_gateway.url().toString() + u"/marques/"_s),
                     qPrintable(logo));
            const QImage normal = fetchImage(logo, "png");
            QVERIFY2(!normal.isNull(), qPrintable(logo));
            // The app fetches this variant on screens 1080 pixels wide or more.
            QString highResolution = logo;
            // Turns /marques/x.png into /marques/1080/x.png. If nothing were replaced, the same
            // image would come back and the width comparison would fail.
            highResolution.replace(u"/marques/"_s, u"/marques/1080/"_s);
            const QImage large = fetchImage(highResolution, "png");
            QVERIFY2(!large.isNull(), qPrintable(highResolution));
            QVERIFY(large.width() > normal.width());
            for (const AmfValue &modele : marque.value(u"models").elements())
                QVERIFY(!fetchImage(modele.value(u"file").toString(), "png").isNull());
        }
    }

    void unknownPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("ad that does not exist") << u"/photos/99999/thumb.jpg"_s;
        // Unlike the row above, the ad itself exists here and only the picture number is out of
        // range.
        QTest::newRow("picture past the last") << u"/photos/1001/9.jpg"_s;
        QTest::newRow("brand that does not exist") << u"/marques/zzz.png"_s;
        QTest::newRow("page that does not exist") << u"/annonce/99999.html"_s;
    }

    void unknownPaths()
    {
        QFETCH(QString, path);
        QCOMPARE(httpGet(QUrl(m_gateway.url().toString() + path)).status, 404);
    }

    void picturesCarryCacheValidators_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value"); // "ETAG": the picture's own ETag
        QTest::addColumn<int>("status");
        // An empty header name makes the second request a plain repeat of the first, which must
        // send the full picture again.
        QTest::newRow("plain") << QByteArray() << QByteArray() << 200;
        QTest::newRow("same ETag") << QByteArray("If-None-Match") << QByteArray("ETAG") << 304;
        QTest::newRow("other ETag") << QByteArray("If-None-Match") << QByteArray("\"0\"") << 200;
        // The same second as the Last-Modified date checked below counts as not modified; the next
        // row, one second earlier, must get the picture again.
        QTest::newRow("not modified since") << QByteArray("If-Modified-Since")
                                            << QByteArray("Sat, 01 Jun 2024 12:00:00 GMT") << 304;
        QTest::newRow("older copy") << QByteArray("If-Modified-Since")
                                    << QByteArray("Sat, 01 Jun 2024 11:59:59 GMT") << 200;
        // A value that is not a date must be ignored, not refused: the answer is a normal 200.
        QTest::newRow("no date") << QByteArray("If-Modified-Since") << QByteArray("hier") << 200;
    }
    // Asks for the same thumbnail twice: the first answer gives the ETag and dates, the second
    // request sends the row's header and must get the row's status.
    void picturesCarryCacheValidators()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        GatewayProcess gateway;
        // A fresh process, so that its log holds the two requests of this row and nothing else.
        QVERIFY2(gateway.start({u"--log-pictures"_s}), qPrintable(gateway.errorString()));
        QNetworkAccessManager network;
        const QUrl url(gateway.url().toString() + u"/photos/1100/thumb.jpg"_s);
        // Sends one GET, with the extra header if it has a name, and waits for the end. The caller
        // owns the reply; both replies are declared after the network manager and so are destroyed
        // before it.
        const auto get = [&](const QByteArray &name, const QByteArray &field) {
            QNetworkRequest request(url);
            if (!name.isEmpty())
                request.setRawHeader(name, field);
            auto reply = std::unique_ptr<QNetworkReply>(network.get(request));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            finished.wait(10000);
            return reply;
        };
        const auto first = get({}, {});
        const QByteArray etag = first->rawHeader("ETag");
        // Requires a quoted, non-empty tag: a weak one, starting with W/, would fail, as would a
        // bare pair of quotes.
        QVERIFY(etag.startsWith('"') && etag.endsWith('"') && etag.size() > 2);
        QCOMPARE(first->rawHeader("Cache-Control"), "public, max-age=604800");
        QCOMPARE(first->rawHeader("Last-Modified"), "Sat, 01 Jun 2024 12:00:00 GMT");

        // The tag is known only now, so the row's marker is swapped for it here.
        const auto second = get(header, value == "ETAG" ? etag : value);
        QCOMPARE(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QCOMPARE(second->rawHeader("ETag"), etag);
        // The body must be empty for 304 and must not be for 200.
        QCOMPARE(second->readAll().isEmpty(), status == 304);
        // Retried for a while, as the log comes from another process and may arrive after the
        // answer.
        QTRY_COMPARE(gateway.pictureRequests(),
                     (QStringList{u"GET /photos/1100/thumb.jpg 200"_s,
                                  u"GET /photos/1100/thumb.jpg %1"_s.arg(status)}));
        // Fetching pictures must not be recorded as a service call.
        QVERIFY(gateway.calls().isEmpty());
    }

    // Two separate processes must produce the same bytes for the same picture, not just images
    // that look alike.
    void picturesAreStable()
    {
        const QUrl url(m_gateway.url().toString() + u"/photos/1100/thumb.jpg"_s);
        const HttpResult first = httpGet(url);
        // Checked first, so that two identical error pages cannot pass for a stable picture.
        QCOMPARE(first.status, 200);
        GatewayProcess other;
        QVERIFY2(other.start(), qPrintable(other.errorString()));
        QCOMPARE(httpGet(QUrl(other.url().toString() + u"/photos/1100/thumb.jpg"_s)).body,
                 first.body);
    }
};

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
