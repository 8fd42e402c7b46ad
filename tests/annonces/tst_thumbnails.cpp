#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/TwoStarts.h"
#include "ui/quick/ThumbnailCache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The ads' thumbnails the gateway was asked for with a full answer, from the log line
/// `first` on. The good deals' own are left out: their store downloads them again at each
/// start, as it rewrites its pictures.
QStringList thumbnailsFetched(GatewayProcess &gateway, qsizetype first = 0)
{
    static const QRegularExpression thumb(u"^GET (/photos/(\\d+)/thumb\\.jpg) 200$"_s);
    static const QStringList goodDeals{u"1434"_s, u"1431"_s, u"1429"_s, u"1428"_s,
                                       u"1425"_s, u"1422"_s, u"1421"_s, u"1420"_s};
    QStringList paths;
    for (const QString &line : gateway.pictureRequests().mid(first)) {
        const auto match = thumb.match(line);
        if (match.hasMatch() && !goodDeals.contains(match.captured(2)))
            paths.append(match.captured(1));
    }
    return paths;
}

/// The thumbnails shown by the rows of the list on screen: their Image items that are ready.
int thumbnailsShown(QQuickItem *screen)
{
    int shown = 0;
    // Rows are found by the item tree: their list does not own them as QObject children.
    QList<QQuickItem *> items{screen};
    while (!items.isEmpty()) {
        const QQuickItem *item = items.takeLast();
        if (item->inherits("QQuickImage") && item->isVisible() &&
            item->property("source").toUrl().path().endsWith(u"/thumb.jpg"_s) &&
            item->property("status").toInt() == 1 /* Image.Ready */)
            ++shown;
        items.append(item->childItems());
    }
    return shown;
}

/// Whether an Image asking for what `shown` asked for (its picture, size and fill) would get
/// it at once, decoded, from the engine's picture cache: the asking one is then ready as it
/// completes.
bool decodedInCache(QQmlEngine *engine, const QVariantMap &shown)
{
    QQmlComponent component(engine);
    component.setData("import QtQuick\nImage { asynchronous: true; cache: true }", QUrl());
    const std::unique_ptr<QObject> asking(component.beginCreate(engine->rootContext()));
    for (const char *key : {"sourceSize", "fillMode", "source"})
        asking->setProperty(key, shown.value(QLatin1StringView(key)));
    component.completeCreate();
    return asking->property("status").toInt() == 1 /* Image.Ready */;
}

} // namespace

/// The list thumbnails go through the QML engine's network access and its disk cache: seen
/// once, they are shown on the next start without being fetched again, even offline.
class TestThumbnails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    void aSecondStartFetchesNoThumbnailAgain()
    {
        TwoStarts starts;
        GatewayProcess &gateway = starts.gateway();
        QVERIFY2(starts.startGateway(), qPrintable(gateway.errorString()));
        QStringList first;
        {
            const std::unique_ptr<AppFixture> firstStart = starts.start();
            AppFixture &f = *firstStart;
            QQuickItem *screen = f.openNouvelles();
            QVERIFY(screen);
            QTRY_VERIFY_WITH_TIMEOUT(thumbnailsShown(screen) >= 3, AppFixture::Timeout);
            QTest::qWait(300);
            first = thumbnailsFetched(gateway);
            QVERIFY(first.size() >= 3);
            QCOMPARE(first.removeDuplicates(), 0);
        }
        QVERIFY(QFileInfo(ThumbnailCache::folderIn(starts.device())).isDir());

        const qsizetype before = gateway.pictureRequests().size();
        const std::unique_ptr<AppFixture> next = starts.start();
        QQuickItem *screen = next->openNouvelles();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(thumbnailsShown(screen) >= first.size(), AppFixture::Timeout);
        QTest::qWait(300);
        QCOMPARE(thumbnailsFetched(gateway, before), QStringList());
    }

    /// A popped screen's pictures are not kept: Qt would keep a decoded picture that no item
    /// shows, with its texture, for half a minute.
    void aPoppedScreensPicturesAreNotKeptDecoded()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const QPointer<QQuickItem> screen = f.openNouvelles();
        QVERIFY(screen);
        QQuickItem *icon = AppFixture::drawnItem(screen, u"icon"_s);
        QVERIFY(icon);
        QTRY_COMPARE_WITH_TIMEOUT(icon->property("status").toInt(), 1, AppFixture::Timeout);
        QQmlEngine *engine = qmlEngine(icon);
        const QVariantMap asked{{u"source"_s, icon->property("source")},
                                {u"sourceSize"_s, icon->property("sourceSize")},
                                {u"fillMode"_s, icon->property("fillMode")}};
        QVERIFY(decodedInCache(engine, asked));
        const QPointer<QQmlContext> rowContext = qmlContext(icon);
        QVERIFY(rowContext);

        f.pressBackKey();
        QTRY_VERIFY(screen.isNull());
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s) && f.isSettled());
        // The release follows the screen's items, a turn after the screen.
        QTest::qWait(50);
        QVERIFY(!decodedInCache(engine, asked));
        // Nor do its rows' contexts wait for the script engine's next collection.
        QVERIFY(rowContext.isNull());
    }

    void aCachedThumbnailShowsWithoutTheNetwork()
    {
        QTemporaryDir storage;
        ThumbnailCache cache(storage.path(), 30000);
        const auto get = [&cache](const QUrl &url) {
            std::unique_ptr<QNetworkAccessManager> network(cache.create(nullptr));
            std::unique_ptr<QNetworkReply> reply(network->get(QNetworkRequest(url)));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            finished.wait(AppFixture::Timeout);
            return std::pair{reply->error(), reply->readAll()};
        };
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QUrl url(gateway.url().toString() + u"/photos/1100/thumb.jpg"_s);
        const auto online = get(url);
        QCOMPARE(online.first, QNetworkReply::NoError);
        QVERIFY(!online.second.isEmpty());

        gateway.stop();
        // Another access of the engine, as on the next start: the same bytes, from the disk.
        const auto offline = get(url);
        QCOMPARE(offline.first, QNetworkReply::NoError);
        QCOMPARE(offline.second, online.second);
    }
};

QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
