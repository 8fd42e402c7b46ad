// Picture downloads over real HTTP on loopback: each loader tells which URL its bytes are of.

#include "support/LogCapture.h"
#include "support/RawHttpServer.h"

#include "core/services/ImageURLLoader.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Ending = RawHttpServer::Ending;

// One network manager serves the whole run, while the server is replaced before each test, so no
// test sees another's requests.
class TestImageUrlLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void downloadsRememberTheirUrl();
    void failures_data();
    void failures();
    void aNewLoadReplacesTheRunningOne();

private:
    QByteArray pictureOf(const QByteArray &path) { return "PNG bytes of " + path; }

    QNetworkAccessManager m_network;
    std::unique_ptr<RawHttpServer> m_server;
};

// Qt Test calls this before every test function and every data row. The handler captures this for
// pictureOf(), which holds because the server is a member of the test object.
void TestImageUrlLoader::init()
{
    m_server = std::make_unique<RawHttpServer>();
    m_server->handler = [this](const RawHttpServer::Request &request) {
        // The first picture is the slowest: completions come in another order than loads.
        const int delay = request.path.endsWith("/1.jpg") ? 200 : 0;
        // Pictures and the 404 use different endings, so the loader meets a body closed by the
        // connection as well as one with a stated length.
        if (request.path.startsWith("/photos/"))
            return RawHttpServer::Response{200, pictureOf(request.path), Ending::CloseDelimited,
                                           "image/jpeg", delay};
        return RawHttpServer::Response{404, "absent", Ending::ContentLength, "text/plain"};
    };
}

// Three loaders share one manager and run at once. Picture 1 is answered 200 ms late, so a loader
// that mixed up its URL or bytes with another's would show in the pairs collected here.
void TestImageUrlLoader::downloadsRememberTheirUrl()
{
    QList<std::pair<QString, QByteArray>> arrived;
    std::vector<std::unique_ptr<ImageURLLoader>> loaders;
    for (int i = 1; i <= 3; ++i) {
        auto loader = std::make_unique<ImageURLLoader>(&m_network);
        // The plain pointer stays valid after the move into loaders below: moving a unique_ptr
        // does not move the object it owns.
        ImageURLLoader *l = loader.get();
        connect(l, &ImageURLLoader::completed, this, [&arrived, l] {
            arrived.append({l->url(), l->data()});
            // Reading asks for what has arrived: a buffer sized by the download limit
            // would hold 32 MB of address space per picture.
            QVERIFY(l->data().capacity() < 1024 * 1024);
        });
        l->loadImage(m_server->url(u"/photos/%1.jpg"_s.arg(i)).toString());
        // The URL is known as soon as loading starts, before any byte has come.
        QCOMPARE(l->url(), m_server->url(u"/photos/%1.jpg"_s.arg(i)).toString());
        loaders.push_back(std::move(loader));
    }
    QTRY_COMPARE(arrived.size(), 3);
    // Only the last place is certain; pictures 2 and 3 may arrive in either order.
    QCOMPARE(arrived.last().first, m_server->url(u"/photos/1.jpg"_s).toString());
    for (const auto &[url, bytes] : std::as_const(arrived))
        QCOMPARE(bytes, pictureOf(QUrl(url).path().toLatin1()));
}

void TestImageUrlLoader::failures_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("404") << u"/marques/absent.png"_s;
    QTest::newRow("refused") << RawHttpServer::refusedUrl(u"/photos/2.jpg"_s).toString();
    QTest::newRow("not an address") << u"http://"_s;
    QTest::newRow("relative") << u"photos/2.jpg"_s;
}

void TestImageUrlLoader::failures()
{
    QFETCH(QString, url);
    if (url.startsWith(u'/'))
        url = m_server->url(url).toString();
    ImageURLLoader loader(&m_network);
    QSignalSpy completed(&loader, &ImageURLLoader::completed);
    QSignalSpy failed(&loader, &ImageURLLoader::failed);
    const LogCapture log;
    loader.loadImage(url);
    QTRY_COMPARE(failed.size(), 1);
    const QString error = failed.first().first().toString();
    QVERIFY(!error.isEmpty());
    // A failed download leaves one warning that names the address and the reason.
    const auto lines = log.of(u"velora.pictures"_s);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().type, QtWarningMsg);
    QVERIFY(lines.first().text.contains(url));
    QVERIFY(lines.first().text.contains(error));
    QCOMPARE(completed.size(), 0);
    QCOMPARE(loader.url(), url);
    QVERIFY(loader.data().isEmpty());
}

void TestImageUrlLoader::aNewLoadReplacesTheRunningOne()
{
    ImageURLLoader loader(&m_network);
    QSignalSpy completed(&loader, &ImageURLLoader::completed);
    QSignalSpy failed(&loader, &ImageURLLoader::failed);
    loader.loadImage(m_server->url(u"/photos/1.jpg"_s).toString()); // the slow one
    loader.loadImage(m_server->url(u"/photos/2.jpg"_s).toString());
    QTRY_COMPARE(completed.size(), 1);
    QTest::qWait(400); // the first download, had it gone on, would have ended by now
    QCOMPARE(completed.size(), 1);
    // The replaced download must end silently: neither a completion nor a failure is reported for
    // it.
    QCOMPARE(failed.size(), 0);
    QCOMPARE(loader.data(), pictureOf("/photos/2.jpg"));
}

QTEST_GUILESS_MAIN(TestImageUrlLoader)
#include "tst_imageurlloader.moc"
