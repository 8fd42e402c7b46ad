/*
 * Exercises the ad records, the models that hold them and the saved search query, with no gateway
 * and no window. Most tests build the signals first, hand them to a model by reference, fill it
 * with numbered records from page() and then check rows, ids and the signals raised. The models
 * fall into two kinds: some keep one list and append to it, others adopt the list they are given.
 * The last tests write a query to a settings store and read it back.
 */
#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/models/AnnoncesParMarqueModel.h"
#include "core/models/AutoMarqueModel.h"
#include "core/models/BonneAffaireModel.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/models/SavedSearchQuery.h"
#include "core/models/TopOccasionModel.h"
#include "core/platform/SettingsStore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds `count` new records with consecutive ids, so tests can check order by id alone: page(26,
// 25) gives 26 to 50. Each call allocates its own records, and a count of 0 gives an empty list.
AnnonceRecords page(int firstId, int count)
{
    AnnonceRecords records;
    for (int id = firstId; id < firstId + count; ++id) {
        auto annonce = std::make_shared<Annonce>();
        annonce->id = id;
        annonce->title = u"Annonce %1"_s.arg(id);
        records.append(annonce);
    }
    return records;
}

} // namespace

/// The records and the six list models: append or replace, signal before flag.
class TestModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void description_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        // Both straight quotes become the right-hand mark U+201D, the opening one included. A
        // left-hand mark already in the text stays, as a later row shows.
        QTest::newRow("quoted word")
            << u"Une \"affaire\" rare"_s << u"Une \u201Daffaire\u201D rare"_s;
        QTest::newRow("no quote") << u"Très bon état, 'jantes' alu"_s
                                  << u"Très bon état, 'jantes' alu"_s;
        QTest::newRow("left quote kept") << u"\u201Cdéjà\u201D"_s << u"\u201Cdéjà\u201D"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void description()
    {
        QFETCH(QString, given);
        Annonce annonce;
        annonce.setDescription(given);
        // QTEST compares with the current row's column of that name, so "stored" needs no QFETCH.
        QTEST(annonce.description(), "stored");
    }
    void absentDescriptionStaysAbsent()
    {
        Annonce annonce;
        annonce.setDescription(QString());
        // QCOMPARE treats a null QString and an empty one as equal; isNull() is what tells an
        // absent description from an empty one.
        QVERIFY(annonce.description().isNull());
    }

    void newRecordsStartEmpty()
    {
        QVERIFY(Annonce().images.isEmpty());
        QVERIFY(Marque().models.isEmpty());
        // A new model record is not blank: its name and title start with these placeholder words.
        QCOMPARE(Modele().name, u"modele"_s);
        QCOMPARE(Modele().title, u"titre"_s);
        QVERIFY(Annonce::loadingRow()->isLoadingRow());
    }

    void growingModelAppendsToItsOwnList()
    {
        AnnoncesCompleteSignal complete;
        NewAnnoncesModel model(complete);
        // The list exists before any entries are set, so the tester and the spies can be attached
        // first and witness every change.
        const std::shared_ptr<AnnonceList> list = model.entries();
        QAbstractItemModelTester tester(list.get());
        QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);

        model.setEntries(page(1, 25));
        // Despite its name, setEntries() adds to what is there on this model: 25 + 25 = 50 rows,
        // in the same list object.
        model.setEntries(page(26, 25));

        QCOMPARE(model.entries(), list);
        QCOMPARE(list->size(), 50);
        QCOMPARE(list->at(0)->id, 1);
        QCOMPARE(list->at(49)->id, 50);
        // One insertion per page and no reset, so an attached view can keep its place while the
        // list grows.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(resets.count(), 0);
    }

    void thumbnailIsOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("thumb");
        QTest::addColumn<QString>("shown");
        QTest::newRow("http") << u"http://127.0.0.1/photos/1/thumb.jpg"_s
                              << u"http://127.0.0.1/photos/1/thumb.jpg"_s;
        // The scheme is matched whatever its case and comes back in lower case.
        QTest::newRow("https, any case")
            << u"HTTPS://127.0.0.1/t.jpg"_s << u"https://127.0.0.1/t.jpg"_s;
        QTest::newRow("file") << u"file:///etc/passwd"_s << QString();
        QTest::newRow("data") << u"data:image/png;base64,iVBORw0KGgo="_s << QString();
        QTest::newRow("qrc") << u"qrc:/Velora/assets/splash.png"_s << QString();
        // With no scheme at all, the path is refused like the other schemes and the role gives an
        // empty text.
        QTest::newRow("relative path") << u"/etc/passwd"_s << QString();
    }
    void thumbnailIsOnlyAWebAddress()
    {
        QFETCH(QString, thumb);
        QFETCH(QString, shown);
        auto annonce = std::make_shared<Annonce>();
        annonce->thumb = thumb;
        const AnnonceList list(AnnonceRecords{annonce});
        QCOMPARE(list.index(0).data(AnnonceList::ThumbRole).toString(), shown);
    }

    void loadingRowAndCursor()
    {
        AnnoncesCompleteSignal complete;
        TopOccasionModel model(complete);
        model.setEntries(page(1, 25));
        // The reference stays valid because the model itself holds the list for as long as it
        // lives.
        AnnonceList &list = *model.entries();
        QAbstractItemModelTester tester(&list);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        // One loading row however often it is asked for.
        list.setLoadingRow(true);
        list.setLoadingRow(true);
        QCOMPARE(inserted.count(), 1);
        QVERIFY(list.showsLoadingRow());
        // The loading row counts in size() but not in annonceCount(): 25 ads give 26 rows, and the
        // last ad sits at index 26 - 2 = 24. The page cursor must skip that extra row and still
        // read 25.
        QCOMPARE(list.size(), 26);
        QCOMPARE(list.annonceCount(), 25);
        QCOMPARE(list.at(list.size() - 2)->id, 25);
        QCOMPARE(list.pageCursor(), std::optional(25));
        list.setLoadingRow(false);
        // Removing a loading row that is no longer there does nothing; a second removal would have
        // taken the ad with id 25.
        list.setLoadingRow(false);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!list.showsLoadingRow());
        QCOMPARE(list.last()->id, 25);
        QCOMPARE(model.listTitle, u"LISTE"_s);
    }

    void pagedModelReplacesThenAppends()
    {
        AnnoncesCompleteSignal complete;
        AnnoncesParMarqueModel model(complete);
        // Unlike the growing models, this one has no list until it is given one.
        QVERIFY(!model.entries());
        auto first = std::make_shared<AnnonceList>(page(1, 25));
        model.setEntries(first);
        QCOMPARE(model.entries(), first);
        // The model shares the caller's list instead of copying it, so `first` grows too: 25 + 3 =
        // 28.
        model.addEntries(page(26, 3));
        QCOMPARE(model.entries(), first);
        QCOMPARE(first->size(), 28);

        auto other = std::make_shared<AnnonceList>(page(100, 2));
        model.setEntries(other);
        QCOMPARE(model.entries(), other);
        // Replacing the list lets go of the old one without emptying it, so other holders still
        // see their 28 rows.
        QCOMPARE(first->size(), 28);
    }

    // Every model: one signal per setting, raised while notFirstAcces is still false.
    void signalThenFlag_data()
    {
        // The number indexes both `flags` and `set` in the test, so the rows and the two tables
        // must keep the same order.
        QTest::addColumn<int>("which");
        QTest::newRow("NewAnnoncesModel") << 0;
        QTest::newRow("TopOccasionModel") << 1;
        QTest::newRow("AnnoncesParMarqueModel") << 2;
        QTest::newRow("AnnonceSearchModel") << 3;
        QTest::newRow("AutoMarqueModel") << 4;
        QTest::newRow("BonneAffaireModel") << 5;
    }
    void signalThenFlag()
    {
        QFETCH(int, which);
        // Declared before the models, which take its signals by reference, so it is destroyed
        // after them.
        AppSignals s;
        NewAnnoncesModel news(s.annoncesCompleteSignal);
        TopOccasionModel top(s.annoncesCompleteSignal);
        AnnoncesParMarqueModel parMarque(s.annoncesCompleteSignal);
        AnnonceSearchModel search(s);
        AutoMarqueModel marques(s.autoMarqueCompleteSignal);
        BonneAffaireModel deals(s.bonneAffairesCompleteSignal);

        // Three of the models share one signal. That does not blur the result, as a row fills one
        // model and reads that model's flag.
        const std::vector<std::pair<Signal *, std::function<bool()>>> flags = {
            {&s.annoncesCompleteSignal, [&] { return news.notFirstAcces(); }},
            {&s.annoncesCompleteSignal, [&] { return top.notFirstAcces(); }},
            {&s.annoncesCompleteSignal, [&] { return parMarque.notFirstAcces(); }},
            {&s.annonceSearchCompleteSignal, [&] { return search.notFirstAcces(); }},
            {&s.autoMarqueCompleteSignal, [&] { return marques.notFirstAcces(); }},
            {&s.bonneAffairesCompleteSignal, [&] { return deals.notFirstAcces(); }},
        };
        const std::vector<std::function<void()>> set = {
            [&] { news.setEntries(page(1, 2)); },
            [&] { top.setEntries(page(1, 2)); },
            [&] { parMarque.setEntries(std::make_shared<AnnonceList>(page(1, 2))); },
            [&] { search.setEntries(std::make_shared<AnnonceList>(page(1, 2))); },
            [&] { marques.setEntries(std::make_shared<MarqueList>()); },
            [&] { deals.setEntries(std::make_shared<AnnonceList>(page(1, 2))); },
        };

        QList<bool> seen;
        auto [signal, flag] = flags[which];
        // The flag is read inside the listener, at the moment the signal is raised. It is captured
        // by its own initializer because C++ before C++20 does not let a lambda capture a
        // structured binding.
        signal->listen(this, [&, flag = flag] { seen.append(flag()); });
        set[which]();
        // The first filling is heard with the flag still false, and the flag is true once the
        // setter returns; the second is heard with it true. A listener can thus tell a first load
        // from a later one, which setting the flag before the signal would break.
        QCOMPARE(seen, QList<bool>{false});
        QVERIFY(flag());
        set[which]();
        QCOMPARE(seen, (QList<bool>{false, true}));
    }

    void searchResultListsLeaveTheFlag()
    {
        AppSignals s;
        AnnonceSearchModel model(s);
        QSignalSpy villes(&s.annonceSearchVilleCompleteSignal, &Signal::dispatched);
        QSignalSpy marques(&s.annonceSearchMarqueCompleteSignal, &Signal::dispatched);
        model.setMarqueResult({std::make_shared<Marque>()});
        // Having no result is also news: the signal is raised once even for nullopt, and the
        // getter then holds no value.
        model.setVilleResult(std::nullopt);
        model.setEnergieResult({Energie{u"Diesel"_s, 2}});
        model.setCategoryResult({});
        QCOMPARE(villes.count(), 1);
        QCOMPARE(marques.count(), 1);
        QVERIFY(!model.villeResult());
        QCOMPARE(model.energieResult()->first().code, 2);
        // These lists only serve the search form's choices; filling them does not count as a first
        // set of entries.
        QVERIFY(!model.notFirstAcces());
    }

    void searchQueryRoundTrip_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("every field") << true;
        QTest::newRow("budget only") << false;
    }
    void searchQueryRoundTrip()
    {
        QFETCH(bool, full);
        SearchQuery query;
        if (full) {
            Marque marque{12, u"http://127.0.0.1/marques/renault.png"_s, u"Renault"_s, {}};
            marque.models = {Modele{u"f"_s, u"m1"_s, u"Clio"_s, u"Clio"_s},
                             Modele{u""_s, u"m2"_s, u"Mégane"_s, u"Mégane"_s}};
            query.marque = marque;
            // The second model is chosen, so a restore that fell back on the first one would fail
            // the comparison.
            query.modele = marque.models.at(1);
            query.energie = Energie{u"Electricité"_s, 4};
            query.category = Category{u"Coupé et Cabriolet"_s, 6};
            query.ville = Ville{u"5"_s, u"Fès"_s};
            query.avecPhoto = true;
        }
        // Set in both rows. The half in 150000.5 would be lost if the amount were saved as a whole
        // number.
        query.budget = Budget{20000, 150000.5, u""_s};

        QTemporaryDir dir;
        {
            // The inner scope destroys this store before the same file is opened again, so the
            // query has to come back through a new store object.
            QSettingsStore store(dir.filePath(u"settings.ini"_s));
            SavedSearchQuery::save(query, store);
        }
        QSettingsStore reopened(dir.filePath(u"settings.ini"_s));
        const std::optional<SearchQuery> restored = SavedSearchQuery::restore(reopened);
        // A failed QVERIFY returns from the test, so the optional is not dereferenced when it is
        // empty.
        QVERIFY(restored);
        QVERIFY(*restored == query);
    }
    void nothingSavedRestoresNothing()
    {
        MemorySettingsStore store;
        QVERIFY(!SavedSearchQuery::restore(store));
        // Unreadable text under the key gives the same answer as a missing key: no query, rather
        // than one with default fields.
        store.setValue(SearchQuery::SettingsKey, u"not json"_s);
        QVERIFY(!SavedSearchQuery::restore(store));
    }
};

// Creates a QCoreApplication but no GUI application, so tests added here cannot use windows or
// fonts.
QTEST_GUILESS_MAIN(TestModels)
#include "tst_lists.moc"
