#include "stores/CacheFixture.h"

namespace {

/// `count` good deals with `pictures` pictures each, their URLs under `base`.
AmfValue dealsAnswer(const QString &base, int count, int pictures)
{
    QList<AmfValue> deals;
    for (int id = 1; id <= count; ++id) {
        Annonce deal;
        deal.id = id;
        deal.title = u"Bonne affaire "_s + QString::number(id);
        deal.prix = u"99 000 DH"_s;
        deal.setDescription(u"Très bon état, \"première main\", carnet d'entretien à jour."_s);
        deal.detailPreview = u"<font size='16'>Bonne affaire</font>"_s;
        deal.thumb = base + u"/photos/"_s + QString::number(id) + u"/thumb.jpg"_s;
        for (int k = 1; k <= pictures; ++k)
            deal.images.append(Image{k,
                                     base + u"/photos/"_s + QString::number(id) + u'/' +
                                         QString::number(k) + u".jpg"_s,
                                     true, false});
        deals.append(VoMapping::toAmf(deal));
    }
    return AmfValue::array(deals);
}

} // namespace

/// The local stores at the sizes the app meets: a synchronisation of the home screen's good
/// deals, and the favourites screen listing a large selection.
class BenchStores : public QObject
{
    Q_OBJECT

private slots:
    /// One synchronisation of 30 good deals with 6 pictures each: the answer (from the
    /// recording gateway: decoding is bench_amf_decode's), the rewritten store (no transaction:
    /// one commit per row) and the 210 picture files over loopback.
    void synchroniseThirtyGoodDeals()
    {
        PictureServer server;
        RecordingGateway gateway;
        const AmfValue answer = dealsAnswer(server.base(), 30, 6);
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s, answer);
        StoreFolder folder;
        Start start(folder, gateway);
        start.deals.load(); // the first fill; every later load synchronises
        QTRY_COMPARE_WITH_TIMEOUT(start.dealsComplete.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(folder.pictures.pendingDownloads(), 0, 30000);
        QBENCHMARK
        {
            const int before = start.dealsComplete.count();
            gateway.answer(u"BonnesAffaires.synchBonnesAffaires"_s, answer);
            start.deals.load();
            QTRY_COMPARE_WITH_TIMEOUT(start.dealsComplete.count(), before + 1, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(folder.pictures.pendingDownloads(), 0, 30000);
        }
        QCOMPARE(gateway.unscripted(), QStringList());
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"bonnes_affaires_images"_s), 180);
    }

    /// Listing 200 favourites of 6 pictures each, as the favourites screen does when shown.
    void listTwoHundredFavourites()
    {
        StoreFolder folder;
        MaSelectionService store(folder.writer, folder.pictures);
        // Nothing listens there: the copies are not what is measured.
        const AnnonceRecords ads =
            *VoMapping::annonces(dealsAnswer(RawHttpServer::refusedUrl({}).toString(), 200, 6));
        for (const AnnoncePtr &ad : ads)
            store.addNewSelection(*ad);
        QTRY_COMPARE_WITH_TIMEOUT(folder.pictures.pendingDownloads(), 0, 60000);
        std::optional<AnnonceRecords> listed;
        QBENCHMARK
        {
            listed = store.getAllSelections();
        }
        QCOMPARE(listed->size(), 200);
        QCOMPARE(listed->last()->images.size(), 6);
    }
};

QTEST_GUILESS_MAIN(BenchStores)
#include "bench_stores.moc"
