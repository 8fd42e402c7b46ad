// The real app against a gateway whose answers are not what the screens expect: each screen
// ends in its failure state with its retry, and what has no picture shows none.

#include "support/AppFixture.h"
#include "support/ScriptedGateway.h"
#include "ui/MainContext.h"
#include "ui/mediation/MediatorMap.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"
#include "ui/views/mediators/AnnonceDetailsMediator.h"
#include "wire/remoting/VoMapping.h"

#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// `count` ads from the id `first` with `pictures` pictures each under `gateway`, the first
/// of them with none.
AmfValue adsWithTheFirstBare(const ScriptedGateway &gateway, int first, int count, int pictures)
{
    QList<AmfValue> list;
    for (int id = first; id < first + count; ++id) {
        Annonce annonce;
        annonce.id = id;
        annonce.title = u"Annonce %1"_s.arg(id);
        annonce.prix = u"%1 000 DH"_s.arg(id);
        annonce.thumb = gateway.pictureUrl(u"/photos/%1/thumb.png"_s.arg(id));
        for (int k = 1; id != first && k <= pictures; ++k)
            annonce.images.append(
                Image{k, gateway.pictureUrl(u"/photos/%1/%2.png"_s.arg(id).arg(k)), false, false});
        list.append(VoMapping::toAmf(annonce));
    }
    return AmfValue::array(list);
}

AmfValue brands(const ScriptedGateway &gateway, int count)
{
    QList<AmfValue> list;
    for (int id = 1; id <= count; ++id) {
        Marque marque;
        marque.id = id;
        marque.name = u"Marque %1"_s.arg(id);
        marque.file_logo = gateway.pictureUrl(u"/marques/marque%1.png"_s.arg(id));
        list.append(VoMapping::toAmf(marque));
    }
    return AmfValue::array(list);
}

/// The visible item under `root` whose property `name` is `value`, drawn by a list.
QQuickItem *drawnWith(QQuickItem *root, const char *name, const QVariant &value)
{
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (item->isVisible() && item->property(name) == value)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

} // namespace

class TestOddAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    /// Both home panels offer their retry for an answer that is no list, and fill on the tap
    /// once the answers are lists; a good deal with no picture shows no loading label.
    void homePanels()
    {
        ScriptedGateway gateway;
        gateway.answer(u"Marques.getAllMarques"_s, AmfValue::string(u"maintenance"_s));
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s, AmfValue::boolean(false));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
        auto *panel = qobject_cast<BonneAffaire *>(f.item(u"headList"_s));
        QTRY_COMPARE_WITH_TIMEOUT(grid->messagesState(), u"noInternet"_s, AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel->messagesState(), u"noInternet"_s, AppFixture::Timeout);

        gateway.answer(u"Marques.getAllMarques"_s, brands(gateway, 3));
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s,
                       adsWithTheFirstBare(gateway, 101, 2, 3));
        f.click(grid);
        QTRY_VERIFY_WITH_TIMEOUT(grid->marqueList() && grid->marqueList()->rowCount() == 3,
                                 AppFixture::Timeout);
        QCOMPARE(grid->messagesState(), QString());
        f.click(panel);
        const ScrollingBonneAnnonces *deals = panel->scrollingAnnonces();
        QTRY_VERIFY_WITH_TIMEOUT(deals->annoncesList() && deals->annoncesList()->rowCount() == 2,
                                 AppFixture::Timeout);
        QCOMPARE(panel->messagesState(), QString());

        // The card of the deal with no picture: its title, and nothing said to be loading.
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = drawnWith(panel, "title", u"Annonce 101"_s)));
        QTest::qWait(200);
        QVERIFY(!card->findChild<QQuickItem *>(u"loading"_s)->isVisible());
        QVERIFY(!card->property("isImgLoaded").toBool());
    }

    /// A list whose first page is no list offers its retry, and the tap shows the page once
    /// one comes; the details of an ad with no picture open no preview on a tap there.
    void listAndDetails()
    {
        ScriptedGateway gateway;
        gateway.answer(u"Nouvelles.getNewAnnonces"_s, AmfValue::boolean(false));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        f.click(f.item(u"nouvelles"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        auto *list = qobject_cast<AnnoncesView *>(f.currentScreen());
        QTRY_COMPARE_WITH_TIMEOUT(list->messagesState(), u"noInternet"_s, AppFixture::Timeout);
        QVERIFY(list->isRetryArmed());
        QTRY_VERIFY(f.isSettled());

        gateway.answer(u"Nouvelles.getNewAnnonces"_s, adsWithTheFirstBare(gateway, 1, 3, 2));
        f.click(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->isListShown(), AppFixture::Timeout);
        QCOMPARE(list->shownList()->size(), 3);
        QCOMPARE(gateway.calls().filter(u"Nouvelles.getNewAnnonces"_s).size(), 2);

        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = drawnWith(list, "label", u"Annonce 1"_s)));
        f.click(row);
        AnnonceDetailsView *details = nullptr;
        QTRY_VERIFY((details = qobject_cast<AnnonceDetailsView *>(f.currentScreen())));
        QTRY_VERIFY(f.isSettled());
        QCOMPARE(details->pictureCount(), 0);
        f.click(details->findChild<QQuickItem *>(u"annonceImg"_s));
        QTest::qWait(200);
        auto *mediator = qobject_cast<AnnonceDetailsMediator *>(
            f.app().context().mediatorMap().mediatorOf(details));
        QVERIFY(mediator);
        QVERIFY(!mediator->preview());
        QCOMPARE(f.currentScreen(), details);
    }
};

QTEST_MAIN(TestOddAnswers)
#include "tst_oddanswers.moc"
