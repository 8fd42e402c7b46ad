// velora-tour --gateway URL --data-dir DIR --out DIR [--profile NAME] [--landscape]
// Opens every screen of the app in turn, as a user would reach it, and saves a picture of
// the window at each one into the out folder (<screen>.png). Run it under xvfb-run:
// scripts/screenshots runs it for every size class in both orientations.

#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/ViewStack.h"
#include "core/services/MaSelectionService.h"
#include "core/services/NewSinceLastSearch.h"
#include "core/services/RecentlyViewedService.h"
#include "ui/AppOptions.h"
#include "ui/MainContainer.h"
#include "ui/MainContext.h"
#include "ui/VeloraMobile.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/AutoScrollingPages.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

using namespace Qt::StringLiterals;

namespace {

/// One stop of the tour: what to do, how long the screen needs to settle, its picture's name,
/// and whether the stop is made on this device (always when not said).
struct Stop
{
    QString name;
    std::function<void()> go;
    int settleMs = 1500;
    std::function<bool()> made = {};
};

/// Whether a carousel or gallery on the display is between two pages.
bool anyMoving(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (const auto *pages = qobject_cast<const AutoScrollingPages *>(item);
        pages && pages->isMoving())
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::ranges::any_of(children, [](const QQuickItem *child) { return anyMoving(child); });
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"velora-tour"_s);
    QQuickStyle::setStyle(u"Material"_s);

    QStringList arguments = app.arguments();
    const qsizetype outAt = arguments.indexOf(u"--out"_s);
    if (outAt < 0 || outAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: velora-tour --out DIR [velora-mobile options]\n");
        return 2;
    }
    const QString out = arguments.takeAt(outAt + 1);
    arguments.removeAt(outAt);
    QDir().mkpath(out);

    QString error;
    const std::optional<AppOptions> options = AppOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    VeloraMobile veloraMobile(*options);
    if (!veloraMobile.start())
        return 1;

    MainContext &context = veloraMobile.context();
    NavigatorManager &navigator = context.navigatorManager();
    const auto firstAd = [&context] {
        ScreenData data;
        const auto entries = context.newAnnoncesModel().entries();
        if (entries && !entries->isEmpty())
            data.annonce = entries->at(0);
        return data;
    };
    const auto firstAds = [&context](int count) {
        const auto entries = context.newAnnoncesModel().entries();
        return entries ? entries->records().mid(0, count) : AnnonceRecords{};
    };
    // Kept on the device as a user who opened and chose them would have them.
    const auto keepFirstAds = [&context, firstAds] {
        if (!context.maSelectionService().getAllSelections()) {
            for (const AnnoncePtr &annonce : firstAds(3))
                context.maSelectionService().addNewSelection(*annonce);
        }
        for (const AnnoncePtr &annonce : firstAds(3))
            context.recentlyViewedService().record(*annonce, QDateTime::currentDateTime());
    };
    const auto from = [&navigator](const QString &view, std::function<ScreenData()> data) {
        return [&navigator, view, data] {
            navigator.goHome();
            // A screen asked for while the stack still changes is ignored: push once home.
            const auto push = [&navigator, view, data] {
                navigator.gotoView(view, data ? data() : ScreenData{});
            };
            if (navigator.isChanging())
                QObject::connect(&navigator.navigator(), &ViewStack::changed, &navigator, push,
                                 Qt::SingleShotConnection);
            else
                push();
        };
    };

    const auto listShown = [&veloraMobile] {
        return veloraMobile.window()->contentItem()->findChild<AnnoncesView *>();
    };

    const QList<Stop> stops{
        {u"home"_s, [] {}, 4000},
        {u"annonces"_s,
         from(
             ViewNames::AnnoncesView,
             [] { return ScreenData::list(u"LES NOUVELLES ANNONCES"_s, u"NOUVELLES_ANNONCES"_s); }),
         2500},
        // Where the details stand beside the list: the first ad chosen there.
        {u"annonces-choisie"_s, [&listShown] { listShown()->selectRow(0); }, 3000,
         [&listShown] { return listShown() && listShown()->isBesideDetails(); }},
        {u"details"_s, from(ViewNames::AnnonceDetailsView, firstAd), 3000},
        // The same screen scrolled to its end: the buttons of every action on the ad.
        {u"details-actions"_s,
         [&app, &veloraMobile] {
             QTimer::singleShot(500, &app, [&veloraMobile] {
                 const auto *stack = veloraMobile.screens()->navigator();
                 auto *screen = stack->property("currentItem").value<QQuickItem *>();
                 if (auto *page = screen ? screen->findChild<QQuickItem *>(u"page"_s) : nullptr)
                     page->setProperty(
                         "contentY",
                         std::max(0.0, page->property("contentHeight").toReal() - page->height()));
             });
         }},
        {u"search"_s, from(ViewNames::AnnonceSearchView, {}), 2500},
        {u"selection"_s,
         [keepFirstAds, go = from(ViewNames::MaSelectionView, {})] {
             keepFirstAds();
             go();
         }},
        {u"compare"_s, from(ViewNames::CompareView,
                            [firstAds] {
                                ScreenData data;
                                data.annonces = firstAds(3);
                                return data;
                            })},
        {u"recents"_s, from(ViewNames::RecentlyViewedView, {})},
        {u"recent-details"_s,
         from(ViewNames::AnnonceDetailsView,
              [&context] {
                  ScreenData data;
                  const auto visits = context.recentlyViewedService().visits();
                  if (!visits.isEmpty())
                      data.annonce = visits.first().annonce;
                  return data;
              }),
         2500},
        {u"apropos"_s, from(ViewNames::AproposView, {})},
        {u"mail"_s, from(ViewNames::SendMailView, firstAd)},
        {u"friend"_s, from(ViewNames::SendMailToFriendView, firstAd)},
        // Back home with a search saved and four ads published since its results were seen.
        {u"home-new-ads"_s,
         [&context, &navigator, firstAds] {
             const AnnonceRecords newest = firstAds(1);
             SettingsStore &settings = context.platform().settingsStore();
             settings.setValue(SearchQuery::SettingsKey, u"{}"_s);
             if (!newest.isEmpty())
                 settings.setValue(NewSinceLastSearch::MarkKey, newest.first()->id - 4);
             navigator.goHome();
         },
         3000},
    };

    // Each stop waits for the one before it to settle, then takes its picture once no page
    // is half in view (a self-advancing carousel moves every few seconds).
    qsizetype next = 0;
    std::function<void()> visit;
    std::function<void(QString, int)> shoot = [&](const QString &name, int tries) {
        if (tries > 0 && anyMoving(veloraMobile.window()->contentItem())) {
            QTimer::singleShot(50, &app, [&, name, tries] { shoot(name, tries - 1); });
            return;
        }
        veloraMobile.window()->grabWindow().save(out + u'/' + name + u".png"_s);
        visit();
    };
    visit = [&] {
        if (next == stops.size()) {
            QCoreApplication::quit();
            return;
        }
        const Stop &stop = stops[next++];
        if (stop.made && !stop.made()) {
            visit();
            return;
        }
        stop.go();
        QTimer::singleShot(stop.settleMs, &app, [&, name = stop.name] { shoot(name, 100); });
    };
    QObject::connect(&veloraMobile, &VeloraMobile::screensBuilt, &app, visit);
    return app.exec();
}
