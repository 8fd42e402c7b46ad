/*
 * Drives the car search form and its mediator through user-like steps with no window, and checks
 * what reaches the gateway, the view stack, the settings file and the back key. Each test builds
 * its own Rig, prepares gateway answers or stored settings in it, and then builds a Form on it,
 * because constructing the Form already asks for the lists. Answers come back through the event
 * loop, so tests wait for the form to be shown before they choose rows. Submitting pushes a screen
 * whose query is compared with the expected criteria as JSON text. A Rig can outlive a Form, which
 * is how a second opening and the next start of the app are played.
 */
#include "core/controllers/MainMenuItems.h"
#include "core/models/SavedSearchQuery.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/BackKey.h"
#include "core/platform/SettingsStore.h"
#include "core/services/VeloraTracker.h"
#include "support/FeedsFixture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingGateway.h"
#include "ui/PrixSlider.h"
#include "ui/views/AnnonceSearchView.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/MobileComboBox.h"
#include "ui/views/mediators/AnnonceSearchViewMediator.h"
#include "wire/amf/AmfJson.h"
#include "wire/remoting/VoMapping.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds a brand from (id, name) pairs for its models. Brand ids are integers and model ids are
// strings, and the expected JSON shows the difference: "marque":2 beside "modele":"204".
Marque marque(int id, const QString &name, const QList<std::pair<QString, QString>> &models)
{
    Marque m;
    m.id = id;
    m.name = name;
    for (const auto &[modeleId, modeleName] : models) {
        Modele modele;
        modele.id = modeleId;
        modele.name = modeleName;
        m.models.append(modele);
    }
    return m;
}

/// Three brands with their models and three cities, as the gateway's "Search" service
/// lists them.
AmfValue marques()
{
    // The tests rely on these ids and names: choosing BMW must send 12, and Peugeot with Partner
    // must send 2 and "204". Changing one here means changing the expected criteria as well.
    return AmfValue::array({VoMapping::toAmf(marque(
                                1, u"Renault"_s, {{u"101"_s, u"Clio"_s}, {u"102"_s, u"Megane"_s}})),
                            VoMapping::toAmf(marque(
                                2, u"Peugeot"_s, {{u"201"_s, u"208"_s}, {u"204"_s, u"Partner"_s}})),
                            VoMapping::toAmf(marque(12, u"BMW"_s, {{u"1201"_s, u"Série 3"_s}}))});
}

AmfValue villes()
{
    // City ids are strings, so Tanger appears in the criteria as "ville":"5", in quotes.
    return AmfValue::array({VoMapping::toAmf(Ville{u"1"_s, u"Casablanca"_s}),
                            VoMapping::toAmf(Ville{u"5"_s, u"Tanger"_s}),
                            VoMapping::toAmf(Ville{u"6"_s, u"Agadir"_s})});
}

/// The form's world without a window: the real search service and model over a recording
/// gateway, the navigator on an in-memory stack, a settings file in a folder of its own and
/// the back key. A dpi240 phone.
struct Rig : FeedsFixture
{
    // The base is constructed before the members, so the gateway is not yet alive when it is
    // passed on. The base constructor may bind to it but must not use it.
    Rig() : FeedsFixture(gateway) {}

    // Kept out of the constructor so that a test can set a fault or a null answer instead. Call it
    // before building a Form, whose construction sends both requests.
    void answerLists()
    {
        gateway.answer(u"Search.getAllMarques"_s, marques());
        gateway.answer(u"Search.getVilles"_s, villes());
    }

    /// The settings as the next start of the app reads them.
    std::unique_ptr<SettingsStore> reopenedSettings() const
    {
        // Opens a new store on the same file, so a value read through it has gone through the file
        // path and not through the state of one particular store object.
        return std::make_unique<QSettingsStore>(settingsFile);
    }

    RecordingGateway gateway;
    // Declared ahead of the settings: the path below is built from this folder, and members die in
    // reverse order, so the store is destroyed before the folder is removed.
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(u"velora.ini"_s);
    // Calls a member function during initialisation, which works because settingsFile is declared,
    // and so initialised, earlier.
    std::unique_ptr<SettingsStore> settings = reopenedSettings();
    MemoryViewStack stack;
    // Counts the back presses that fell through to the default action. It stays at 0 while an open
    // list takes the press.
    int defaultBackActions = 0;
    BackKey backKey{[this] { ++defaultBackActions; }};
    // Takes the stack and the back key declared above it, so it has to stay below both of them.
    NavigatorManager navigator{stack, appSignals, &backKey};
    RecordingAnalytics analytics;
    VeloraTracker tracker{analytics, u"AND 6.4.2"_s, 240};
};

/// One opening of the search screen: the view with its boxes and slider, created as its QML
/// file creates it, and its mediator registered.
struct Form
{
    // Follows the order of a real opening: parts are handed to the view, the view is completed,
    // and the mediator is registered last, so that it finds the boxes and the slider in place.
    explicit Form(Rig &rig) : rig(rig)
    {
        // The object names are needed later too: the "all" row test finds its box by them.
        // Parenting is visual here; the boxes remain members of Form and are not owned by the
        // view.
        for (auto [box, name] : {std::pair{&marqueCB, "marqueCB"},
                                 {&modeleCB, "modeleCB"},
                                 {&energieCB, "energieCB"},
                                 {&categorieCB, "categorieCB"},
                                 {&villeCB, "villeCB"}}) {
            box->setObjectName(QString::fromLatin1(name));
            box->setParentItem(&view);
        }
        budget.setParentItem(&view);
        view.setMarqueCB(&marqueCB);
        view.setModeleCB(&modeleCB);
        view.setEnergieCB(&energieCB);
        view.setCategorieCB(&categorieCB);
        view.setVilleCB(&villeCB);
        view.setBudgetSlider(&budget);
        view.setSizeClass(int(SizeClass::Dpi240));
        // Without a QML layout nothing sizes the slider, so it gets a width here; the handle
        // position checked by the saved query test is measured along its track.
        budget.setWidth(450);
        // The QML engine normally makes these two calls around setting the properties. No engine
        // runs here, so they are made by hand through the interface.
        QQmlParserStatus &status = view;
        status.classBegin();
        status.componentComplete();
        mediator = std::make_unique<AnnonceSearchViewMediator>(
            &view, AnnonceSearchViewMediator::Dependencies{rig.appSignals, rig.annonceSearch,
                                                           rig.annonceSearchService, rig.navigator,
                                                           rig.tracker, *rig.settings});
        // Starts the screen's work: when the constructor returns, both list requests have been
        // made, and a saved photo choice and budget are already on the form.
        mediator->onRegister();
    }

    bool waitForForm()
    {
        // Runs the event loop until the form appears. On a timeout it returns false and fails
        // nothing by itself, so callers wrap it in QVERIFY.
        return QTest::qWaitFor([this] { return view.isFormShown(); });
    }

    /// Opens a box's list and picks the row named `label`.
    void choose(MobileComboBox &box, const QString &label)
    {
        box.tap();
        // The index is looked up in rows(), not labels(), since an "all" row at the top shifts the
        // labels by one. A label that is not in the list gives -1, and of two equal labels the
        // first is taken.
        box.pick(int(box.rows().indexOf(label)));
    }

    // Held by reference, so the Rig must be declared before the Form and outlive it.
    Rig &rig;
    AnnonceSearchView view;
    MobileComboBox marqueCB;
    MobileComboBox modeleCB;
    MobileComboBox energieCB;
    MobileComboBox categorieCB;
    MobileComboBox villeCB;
    PrixSlider budget;
    // The last member, hence the first destroyed: the mediator goes while the view and its boxes
    // still exist.
    std::unique_ptr<AnnonceSearchViewMediator> mediator;
};

// Varies the names but keeps the ids 2, "204" and "6", which belong to Peugeot, Partner and
// Agadir. A saved "Simca" therefore still carries Peugeot's id, and a form that matched by id
// would wrongly select Peugeot.
SearchQuery savedQuery(const QString &marque, const QString &modele, const QString &ville)
{
    SearchQuery query;
    Marque m = {};
    m.id = 2;
    m.name = marque;
    query.marque = m;
    Modele model;
    model.id = u"204"_s;
    model.name = modele;
    query.modele = model;
    query.energie = Energie{{u"Diesel"_s, 2}};
    query.category = Category{{u"4x4"_s, 5}};
    query.ville = Ville{u"6"_s, ville};
    query.budget = Budget{50000, 200000, {}};
    query.avecPhoto = true;
    return query;
}

} // namespace

// Lets a test table column and QFETCH carry a SearchQuery. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(SearchQuery)

/// The search form's screen and mediator without a window.
class TestSearchView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstOpeningShowsTheFormOnceEveryListIsIn()
    {
        Rig rig;
        rig.answerLists();
        // Keeps the answers back until release() is called with the position of the request: 0 is
        // the brands and 1 the cities, in the order checked below.
        rig.gateway.hold();
        Form form(rig);
        QCOMPARE(rig.analytics.texts(), QStringList{u"/AND240::rechercher"_s});
        // Fuel types and categories are built at once; brands and cities are on their way.
        QCOMPARE(form.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!form.view.isFormShown());
        QCOMPARE(form.energieCB.labels().size(), 5);
        QCOMPARE(form.categorieCB.labels().size(), 7);
        QCOMPARE(rig.gateway.callTexts(),
                 (QStringList{u"Search.getAllMarques []"_s, u"Search.getVilles []"_s}));

        // Brands alone must not reveal the form; the cities are still held back at this point.
        rig.gateway.release(0);
        QTRY_COMPARE(form.marqueCB.labels(), (QStringList{u"Renault"_s, u"Peugeot"_s, u"BMW"_s}));
        QVERIFY(!form.view.isFormShown());
        rig.gateway.release(1);
        QVERIFY(form.waitForForm());
        for (MobileComboBox *box : form.view.boxes())
            QCOMPARE(box->selectedIndex(), -1);
        QVERIFY(!form.view.isModeleEnabled());
        QVERIFY(!form.view.photo());
        QCOMPARE(form.budget.min(), 0.0);
        QCOMPARE(form.budget.max(), 500000.0);
    }

    void laterOpeningsAreReadyAtOnce()
    {
        Rig rig;
        rig.answerLists();
        {
            // The inner scope destroys the first form and its mediator, while the Rig keeps the
            // loaded lists for the second.
            Form first(rig);
            QVERIFY(first.waitForForm());
        }
        // Created after the first opening, so it counts what the second one causes. Zero means the
        // fuel types were not built again, and two gateway calls in total mean no list was
        // requested twice.
        QSignalSpy energies(&rig.appSignals.annonceSearchEnergieCompleteSignal,
                            &Signal::dispatched);
        Form second(rig);
        QVERIFY(second.view.isFormShown());
        QCOMPARE(second.villeCB.labels().size(), 3);
        QCOMPARE(energies.size(), 0);
        QCOMPARE(rig.gateway.calls().size(), 2);
    }

    void theQueryBuiltFromTheForm_data()
    {
        // An empty text in the five box columns means that the box is left untouched.
        QTest::addColumn<QString>("marque");
        QTest::addColumn<QString>("modele");
        QTest::addColumn<QString>("energie");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("ville");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("criteria");
        // BMW gives 12, Diesel 2 and Tanger "5". The model and category were not chosen and the
        // photo switch is off, so those keys are absent and not sent as null or false.
        QTest::newRow("brand 12, Diesel, city 5")
            << u"BMW"_s << QString() << u"Diesel"_s << QString() << u"Tanger"_s << false << 20000.0
            << 150000.0
            << uR"({"marque":12,"energie":2,"ville":"5","budgetMin":20000,"budgetMax":150000})"_s;
        QTest::newRow("with pictures")
            << u"BMW"_s << QString() << u"Diesel"_s << QString() << u"Tanger"_s << true << 20000.0
            << 150000.0
            << uR"({"marque":12,"energie":2,"ville":"5","avecPhoto":true,"budgetMin":20000,"budgetMax":150000})"_s;
        QTest::newRow("brand, model and category")
            << u"Peugeot"_s << u"Partner"_s << QString() << u"4x4"_s << QString() << false
            << 50000.0 << 200000.0
            << uR"({"marque":2,"modele":"204","categorie":5,"budgetMin":50000,"budgetMax":200000})"_s;
        QTest::newRow("nothing chosen: the budget all the same")
            << QString() << QString() << QString() << QString() << QString() << false << 0.0
            << 500000.0 << uR"({"budgetMin":0,"budgetMax":500000})"_s;
    }
    void theQueryBuiltFromTheForm()
    {
        QFETCH(QString, marque);
        QFETCH(QString, modele);
        QFETCH(QString, energie);
        QFETCH(QString, category);
        QFETCH(QString, ville);
        QFETCH(bool, photo);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, criteria);
        Rig rig;
        rig.answerLists();
        Form form(rig);
        QVERIFY(form.waitForForm());
        // The brand has to come before the model, because the model box has no labels until a
        // brand is chosen.
        for (auto [box, label] : {std::pair{&form.marqueCB, marque},
                                  {&form.modeleCB, modele},
                                  {&form.energieCB, energie},
                                  {&form.categorieCB, category},
                                  {&form.villeCB, ville}}) {
            if (!label.isEmpty())
                form.choose(*box, label);
        }
        form.view.setPhoto(photo);
        form.budget.setMin(min);
        form.budget.setMax(max);
        form.view.submitSearch();

        QCOMPARE(rig.stack.names().last(), ViewNames::AnnoncesView);
        const ScreenData &pushed = rig.stack.lastData;
        QCOMPARE(pushed.title, u"Resultas de votre recherche"_s);
        QCOMPARE(pushed.itemTitle, MainMenuItems::SEARCH);
        QVERIFY(pushed.query);
        // Compared as text, so the order of the keys and the way numbers are written count as
        // well: 20000 and not 20000.0.
        QCOMPARE(
            QString::fromUtf8(Amf::toJson(AnnonceSearchService::criteria(*pushed.query), false)),
            criteria);
        // The screen's data, and the settings on the disk, hold the same query.
        QCOMPARE(form.view.screenData().query, pushed.query);
        // Since pushed.query is known to hold a value, a restore that finds nothing fails here
        // too.
        QCOMPARE(SavedSearchQuery::restore(*rig.reopenedSettings()), pushed.query);
    }

    void theSavedQueryIsChosenByName_data()
    {
        QTest::addColumn<SearchQuery>("saved");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("modeleEnabled");
        // The shown texts of the brand, model, fuel, category and city boxes; "?" a prompt.
        QTest::newRow("everything listed")
            << savedQuery(u"Peugeot"_s, u"Partner"_s, u"Agadir"_s)
            << QStringList{u"Peugeot"_s, u"Partner"_s, u"Diesel"_s, u"4x4"_s, u"Agadir"_s} << true;
        // The saved model "Partner" does exist under Peugeot, but without a listed brand there are
        // no models to look in, so both boxes fall back to their prompts.
        QTest::newRow("a brand no longer listed: no brand, no models")
            << savedQuery(u"Simca"_s, u"Partner"_s, u"Agadir"_s)
            << QStringList{u"marque?"_s, u"modele?"_s, u"Diesel"_s, u"4x4"_s, u"Agadir"_s} << false;
        // The brand is still found, so the model box stays enabled and offers that brand's models
        // for a new choice.
        QTest::newRow("a model no longer listed")
            << savedQuery(u"Peugeot"_s, u"1007"_s, u"Agadir"_s)
            << QStringList{u"Peugeot"_s, u"modele?"_s, u"Diesel"_s, u"4x4"_s, u"Agadir"_s} << true;
        QTest::newRow("a city no longer listed")
            << savedQuery(u"Peugeot"_s, u"Partner"_s, u"Ouarzazate"_s)
            << QStringList{u"Peugeot"_s, u"Partner"_s, u"Diesel"_s, u"4x4"_s, u"ville?"_s} << true;
    }
    void theSavedQueryIsChosenByName()
    {
        QFETCH(SearchQuery, saved);
        QFETCH(QStringList, shown);
        QFETCH(bool, modeleEnabled);
        Rig rig;
        rig.answerLists();
        // Saving and swapping the store come before the Form, which passes the current store to
        // its mediator when it is built.
        SavedSearchQuery::save(saved, *rig.settings);
        // The next start of the app.
        rig.settings = rig.reopenedSettings();
        Form form(rig);
        // Five different prompts let a failed comparison show which box had no selection. They
        // follow the order of boxes(): brand, model, fuel, category, city.
        const QStringList prompts{u"marque?"_s, u"modele?"_s, u"energie?"_s, u"categorie?"_s,
                                  u"ville?"_s};
        for (int i = 0; i < 5; ++i)
            form.view.boxes().at(i)->setPrompt(prompts.at(i));
        // Set before the lists arrive.
        QVERIFY(form.view.photo());
        QCOMPARE(form.budget.min(), 50000.0);
        QCOMPARE(form.budget.max(), 200000.0);
        // 50000 is a tenth of the range from 0 to 500000, so the lower handle stands at a tenth of
        // the track.
        QCOMPARE(form.budget.lowerPosition(), form.budget.trackWidth() / 10);
        QVERIFY(form.waitForForm());

        QStringList texts;
        for (MobileComboBox *box : form.view.boxes())
            texts.append(box->displayText());
        QCOMPARE(texts, shown);
        QCOMPARE(form.view.isModeleEnabled(), modeleEnabled);
        // The models are the listed brand's own.
        if (modeleEnabled)
            QCOMPARE(form.modeleCB.labels(), (QStringList{u"208"_s, u"Partner"_s}));
    }

    void anotherBrandEmptiesTheModel()
    {
        Rig rig;
        rig.answerLists();
        Form form(rig);
        QVERIFY(form.waitForForm());
        form.choose(form.marqueCB, u"Peugeot"_s);
        QVERIFY(form.view.isModeleEnabled());
        form.choose(form.modeleCB, u"Partner"_s);
        QCOMPARE(form.view.selectedModele()->id, u"204"_s);

        // Model "204" belongs to Peugeot. If it survived the change to Renault, the search would
        // combine a brand with another brand's model.
        form.choose(form.marqueCB, u"Renault"_s);
        QCOMPARE(form.modeleCB.labels(), (QStringList{u"Clio"_s, u"Megane"_s}));
        QCOMPARE(form.modeleCB.selectedIndex(), -1);
        QVERIFY(!form.view.selectedModele());
        QCOMPARE(form.view.selectedMarque()->id, 1);
    }

    /// Each box's "all" row, picked after a choice, leaves that criterion out of the search
    /// and out of the saved query; "all brands" takes the model with it.
    void theAllRowClearsItsCriterion_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("criteria");
        QTest::newRow("brand")
            << u"marqueCB"_s
            << uR"({"energie":2,"categorie":5,"ville":"5","budgetMin":0,"budgetMax":500000})"_s;
        QTest::newRow("model")
            << u"modeleCB"_s
            << uR"({"marque":2,"energie":2,"categorie":5,"ville":"5","budgetMin":0,"budgetMax":500000})"_s;
        QTest::newRow("fuel")
            << u"energieCB"_s
            << uR"({"marque":2,"modele":"204","categorie":5,"ville":"5","budgetMin":0,"budgetMax":500000})"_s;
        QTest::newRow("body")
            << u"categorieCB"_s
            << uR"({"marque":2,"modele":"204","energie":2,"ville":"5","budgetMin":0,"budgetMax":500000})"_s;
        QTest::newRow("city")
            << u"villeCB"_s
            << uR"({"marque":2,"modele":"204","energie":2,"categorie":5,"budgetMin":0,"budgetMax":500000})"_s;
    }
    void theAllRowClearsItsCriterion()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, criteria);
        Rig rig;
        rig.answerLists();
        Form form(rig);
        QVERIFY(form.waitForForm());
        // The "all" row shows the box's prompt and is picked by that text, so the model box is
        // given one here.
        form.modeleCB.setPrompt(u"Tous les modèles"_s);
        // All five criteria are set first, so whatever is absent from the expected JSON was
        // removed by the "all" row under test.
        for (auto [box, label] : {std::pair{&form.marqueCB, u"Peugeot"_s},
                                  {&form.modeleCB, u"Partner"_s},
                                  {&form.energieCB, u"Diesel"_s},
                                  {&form.categorieCB, u"4x4"_s},
                                  {&form.villeCB, u"Tanger"_s}})
            form.choose(*box, label);

        // Kept in a named list because an iterator from find_if into a temporary would dangle. The
        // result is dereferenced at once, so boxName must be one of the object names set in Form.
        const QList<MobileComboBox *> boxes = form.view.boxes();
        MobileComboBox *box = *std::ranges::find_if(
            boxes, [&](const MobileComboBox *b) { return b->objectName() == boxName; });
        QVERIFY(box->offersAll());
        QCOMPARE(box->rows().first(), box->prompt());
        QCOMPARE(box->rows().mid(1), box->labels());
        form.choose(*box, box->prompt());
        // Row 0 is the "all" row and label n sits at row n + 1, so picking row 0 gives index -1,
        // the same as no choice.
        QCOMPARE(box->selectedIndex(), -1);
        QCOMPARE(box->selectedRow(), 0);
        QCOMPARE(box->displayText(), box->prompt());
        if (box == &form.marqueCB) {
            QVERIFY(!form.view.isModeleEnabled());
            QVERIFY(form.modeleCB.labels().isEmpty());
        }
        form.view.submitSearch();

        const std::optional<SearchQuery> &sent = rig.stack.lastData.query;
        QVERIFY(sent);
        QCOMPARE(QString::fromUtf8(Amf::toJson(AnnonceSearchService::criteria(*sent), false)),
                 criteria);
        QCOMPARE(SavedSearchQuery::restore(*rig.reopenedSettings()), sent);
    }

    /// A saved budget is clamped into the slider's range and ordered; a bound that is no
    /// number is left at the whole range's.
    void theSavedBudgetIsCheckedAndOrdered_data()
    {
        QTest::addColumn<QString>("budget");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("inside") << uR"({"min":50000,"max":200000})"_s << 50000.0 << 200000.0;
        // The bounds are swapped, not rejected: a minimum of 400000 and a maximum of 20000 become
        // 20000 to 400000.
        QTest::newRow("inverted") << uR"({"min":400000,"max":20000})"_s << 20000.0 << 400000.0;
        // -5 is raised to 0 and 1e300 is lowered to 500000, the ends of the slider's range.
        QTest::newRow("beyond") << uR"({"min":-5,"max":1e300})"_s << 0.0 << 500000.0;
        QTest::newRow("no numbers") << uR"({"min":"cher","max":null})"_s << 0.0 << 500000.0;
        // Each bound is judged alone: the unreadable minimum becomes 0 while the maximum of 150000
        // is kept.
        QTest::newRow("one number") << uR"({"min":"x","max":150000})"_s << 0.0 << 150000.0;
    }
    void theSavedBudgetIsCheckedAndOrdered()
    {
        QFETCH(QString, budget);
        QFETCH(double, min);
        QFETCH(double, max);
        Rig rig;
        rig.answerLists();
        // Writes the JSON directly, since a SearchQuery has numeric bounds and could not hold
        // "cher" or null. The first row stores {"budget":{"min":50000,"max":200000}}.
        rig.settings->setValue(SearchQuery::SettingsKey,
                               QString(uR"({"budget":)"_s + budget + u"}"_s));
        Form form(rig);
        QVERIFY(form.waitForForm());
        QCOMPARE(form.budget.min(), min);
        QCOMPARE(form.budget.max(), max);
        // The submitted query must carry the corrected bounds too, not the ones read from the
        // settings.
        form.view.submitSearch();
        QCOMPARE(rig.stack.lastData.query->budget->min, min);
        QCOMPARE(rig.stack.lastData.query->budget->max, max);
    }

    void anOpenListHoldsTheBackKey()
    {
        Rig rig;
        rig.answerLists();
        Form form(rig);
        QVERIFY(form.waitForForm());

        // A pick lets go at once.
        form.villeCB.tap();
        // While a list is open the navigator refuses to pop the screen, which leaves the back key
        // to the list.
        QVERIFY(!rig.navigator.canPopView());
        form.villeCB.pick(1);
        QVERIFY(rig.navigator.canPopView());

        // The back key closes the list, and the screen may go at once: the press that closed
        // the list went no further.
        form.energieCB.tap();
        QVERIFY(form.energieCB.isListOpen());
        QSignalSpy closed(&form.energieCB, &MobileComboBox::closed);
        rig.backKey.press();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!form.energieCB.isListOpen());
        QCOMPARE(rig.defaultBackActions, 0);
        QCOMPARE(rig.stack.depth(), 1);
        QVERIFY(rig.navigator.canPopView());
        // The list no longer listens to the key.
        rig.backKey.press();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(rig.defaultBackActions, 1);

        // A list opened right after another closed holds the back key.
        form.energieCB.tap();
        // Closes one list and opens another with no event loop run in between. The short wait then
        // lets any work queued by the closing run, and that work must not release the hold of the
        // second list.
        rig.backKey.press();
        form.villeCB.tap();
        QTest::qWait(30);
        QVERIFY(!rig.navigator.canPopView());
        form.villeCB.pick(1);
        QVERIFY(rig.navigator.canPopView());

        // Any back navigation closes the list and lets go too.
        form.categorieCB.tap();
        rig.navigator.goBack();
        QVERIFY(!form.categorieCB.isListOpen());
        QVERIFY(rig.navigator.canPopView());

        // Once the mediator has gone, the boxes hold nothing.
        form.mediator->onRemove();
        form.mediator.reset();
        form.marqueCB.dismiss();
        form.marqueCB.tap();
        QVERIFY(rig.navigator.canPopView());
    }

    void aFailedListOffersOneRetry()
    {
        Rig rig;
        rig.gateway.fault(u"Search.getAllMarques"_s);
        rig.gateway.answer(u"Search.getVilles"_s, villes());
        // Both spies exist before the Form because fuel types and categories are built during its
        // construction. A final count of 1 shows that the retry did not build them again.
        QSignalSpy energies(&rig.appSignals.annonceSearchEnergieCompleteSignal,
                            &Signal::dispatched);
        QSignalSpy categories(&rig.appSignals.annonceSearchCategoryCompleteSignal,
                              &Signal::dispatched);
        Form form(rig);
        QTRY_COMPARE(form.view.messagesState(), AnnoncesContentsMessages::NO_INTERNET);
        QVERIFY(form.view.isRetryArmed());
        // Waits until the cities are stored, so that the retry finds just the brands missing and
        // the expected list of three calls holds.
        QTRY_VERIFY(rig.annonceSearch.villeResult());

        // Replaces the fault before the tap; otherwise the retry would fail in the same way.
        rig.gateway.answer(u"Search.getAllMarques"_s, marques());
        form.view.tapped();
        QCOMPARE(form.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!form.view.isRetryArmed());
        // A second tap before the answer asks for nothing more.
        form.view.tapped();
        QVERIFY(form.waitForForm());
        QCOMPARE(rig.gateway.callTexts(),
                 (QStringList{u"Search.getAllMarques []"_s, u"Search.getVilles []"_s,
                              u"Search.getAllMarques []"_s}));
        QCOMPARE(energies.size(), 1);
        QCOMPARE(categories.size(), 1);
        QCOMPARE(form.marqueCB.labels().size(), 3);
    }

    void anAnswerThatIsNoListOffersTheRetry_data()
    {
        // Names the service method that answers null in place of a list; the other one answers
        // normally.
        QTest::addColumn<QString>("method");
        QTest::newRow("brands") << u"Search.getAllMarques"_s;
        QTest::newRow("cities") << u"Search.getVilles"_s;
    }
    void anAnswerThatIsNoListOffersTheRetry()
    {
        QFETCH(QString, method);
        Rig rig;
        const bool brands = method.endsWith(u"getAllMarques"_s);
        rig.gateway.answer(u"Search.getAllMarques"_s, brands ? AmfValue::null() : marques());
        rig.gateway.answer(u"Search.getVilles"_s, brands ? villes() : AmfValue::null());
        Form form(rig);
        QTRY_COMPARE(form.view.messagesState(), AnnoncesContentsMessages::NO_INTERNET);

        rig.gateway.answer(method, brands ? marques() : villes());
        form.view.tapped();
        // Three calls in total: the two of the opening and one repeat of the method that answered
        // null.
        QVERIFY(form.waitForForm());
        // Only what was missing is asked again.
        QCOMPARE(rig.gateway.callTexts().filter(method).size(), 2);
        QCOMPARE(rig.gateway.calls().size(), 3);
        QCOMPARE(form.marqueCB.labels().size(), 3);
        QCOMPARE(form.villeCB.labels().size(), 3);
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests. The
// include after it is needed because a Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSearchView)
#include "tst_searchview.moc"
