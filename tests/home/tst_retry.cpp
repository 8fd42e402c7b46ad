#include "core/models/AnnonceList.h"
#include "core/models/MarqueList.h"
#include "core/services/LocalPictures.h"
#include "stores/StoreFixture.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/LoopbackPort.h"
#include "ui/MainContext.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The real app's home screen when its gateway is down: on a first start both panels say so
/// and, once the gateway is up, a tap on each loads it; on a later start the stored panels
/// show, and the pictures that could not be fetched, or whose stored file is cut short, come by
/// themselves once the gateway is back while the home stays. A process of its own, as its
/// storage folder must start empty.
class TestHomeRetry : public QObject
{
    Q_OBJECT

    // One gateway address for the whole run: the stores keep the pictures' addresses.
    const quint16 m_port = unusedLoopbackPort();
    // One device for both tests: the second starts with the stores the first filled.
    const QTemporaryDir m_device;

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    void aTapOnAPanelRetriesOnceTheGatewayIsUp()
    {
        const quint16 port = m_port;
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(port)}, m_device.path());
        auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
        auto *panel = qobject_cast<BonneAffaire *>(f.item(u"headList"_s));
        QTRY_COMPARE_WITH_TIMEOUT(grid->messagesState(), u"noInternet"_s, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel->messagesState(), u"noInternet"_s, AppFixture::Timeout);

        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--port"_s, QString::number(port)}),
                 qPrintable(gateway.errorString()));
        f.click(grid);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls(), QStringList{u"Marques.getAllMarques []"_s},
                                  AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(grid->marqueList() && grid->marqueList()->rowCount() == 30,
                                 AppFixture::Timeout);
        QCOMPARE(grid->messagesState(), QString());
        QCOMPARE(panel->messagesState(), u"noInternet"_s);

        f.click(panel);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().filter(u"BonnesAffaires."_s).size(), 1,
                                  AppFixture::Timeout);
        const QAbstractItemModel *deals = panel->scrollingAnnonces()->annoncesList();
        QTRY_VERIFY_WITH_TIMEOUT((deals = panel->scrollingAnnonces()->annoncesList()) &&
                                     deals->rowCount() == 8,
                                 AppFixture::Timeout);
        QCOMPARE(panel->messagesState(), QString());
    }

    void picturesThatFailedComeWhileHomeStays()
    {
        // The stores are filled, their pictures are gone but for one logo cut short, and the
        // gateway is down.
        const QString cutLogo = m_device.path() + u"/auto_marques/renault.png"_s;
        const QByteArray whole = fileBytes(cutLogo);
        QVERIFY(PictureWriter::isWhole(cutLogo));
        QVERIFY(QDir(m_device.path() + u"/bonnes_affaires"_s).removeRecursively());
        for (const QString &logo : filesUnder(m_device.path() + u"/auto_marques"_s))
            QVERIFY(QFile::remove(m_device.path() + u"/auto_marques/"_s + logo));
        writeFile(cutLogo, whole.left(whole.size() / 2));
        const quint16 port = m_port;
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(port)}, m_device.path());
        auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
        QTRY_VERIFY_WITH_TIMEOUT(grid->marqueList() && grid->marqueList()->rowCount() == 30,
                                 AppFixture::Timeout);
        // The good deals too, from the store once their synchronisation has failed.
        const ScrollingBonneAnnonces *deals =
            qobject_cast<BonneAffaire *>(f.item(u"headList"_s))->scrollingAnnonces();
        QTRY_VERIFY_WITH_TIMEOUT(deals->annoncesList() && deals->annoncesList()->rowCount() == 8,
                                 AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(f.app().context().localPictures().pendingDownloads(), 0,
                                  AppFixture::Timeout);
        // The logo cut short counts as missing.
        const QModelIndex first = grid->marqueList()->index(0, 0);
        QCOMPARE(first.data(MarqueList::PictureRole).toUrl(), QUrl());

        // The gateway comes back; the home stays, and nobody touches anything.
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--port"_s, QString::number(port), u"--log-pictures"_s}),
                 qPrintable(gateway.errorString()));
        // The pause before the next try is at most 16 s by now.
        constexpr int NextTry = 20000 + AppFixture::Timeout;
        QTRY_COMPARE_WITH_TIMEOUT(first.data(MarqueList::PictureRole).toUrl(),
                                  QUrl::fromLocalFile(cutLogo), NextTry);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.pictureRequests().filter(u"/marques/"_s).size(), 30,
                                  AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(
            !deals->annoncesList()->index(0, 0).data(AnnonceList::PictureRole).toUrl().isEmpty(),
            AppFixture::Timeout);
        QCOMPARE(fileBytes(cutLogo), whole);
        // Each picture once: no second download of a picture while the first runs.
        QStringList fetched = gateway.pictureRequests();
        QCOMPARE(fetched.removeDuplicates(), 0);
    }
};

QTEST_MAIN(TestHomeRetry)
#include "tst_retry.moc"
