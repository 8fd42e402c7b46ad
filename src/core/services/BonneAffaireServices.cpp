#include "core/services/BonneAffaireServices.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/BonneAffaireModel.h"
#include "core/services/AnnonceTables.h"
#include "core/services/LocalPictures.h"
#include "core/services/StoreWriter.h"
#include "core/utils/AnnonceUtils.h"
#include "wire/remoting/VoMapping.h"

#include <QSet>

using namespace Qt::StringLiterals;

using Folder = AnnonceUtils::PictureFolder;

namespace {

StoredAnnonces goodDeals(const LocalDatabase &database)
{
    return {AnnonceTable(database, "bonnes_affaires"_L1),
            PictureTable(database, "bonnes_affaires_images"_L1, "isBonneAffaire"_L1,
                         &Image::isBonneAffaire),
            &Annonce::isBonneAffaire};
}

/// The good deals of an answer: the elements that are ads, as a page keeps them; none when
/// the answer is no list, or when it has elements and none of them is an ad.
std::optional<AnnonceRecords> readableDealsOf(const std::optional<VoMapping::AnnoncePage> &page)
{
    if (!page || (page->annonces.isEmpty() && page->unreadable > 0))
        return std::nullopt;
    return page->annonces;
}

void insert(const StoredAnnonces &tables, const AnnonceRecords &deals)
{
    for (const AnnoncePtr &deal : deals) {
        tables.ads.insert(*deal);
        for (const Image &image : deal->images)
            tables.pictures.insert(image.source, image.isBonneAffaire, deal->id);
    }
}

/// Replaces the rows read at the start of the load, `localRows`, with `deals`, through the
/// trash table, and deletes the pictures of the ads that left.
void replace(const LocalDatabase &database, const LocalPictures &pictures,
             const AnnonceRecords &localRows, const AnnonceRecords &deals)
{
    const StoredAnnonces tables = goodDeals(database);
    const AnnonceTable trash(database, "bonnes_affaires_trash"_L1);
    trash.drop();
    trash.create();
    for (const AnnoncePtr &row : localRows)
        trash.insert(*row);

    QSet<int> staying;
    for (const AnnoncePtr &deal : deals)
        staying.insert(deal->id);
    for (const AnnoncePtr &row : trash.selectAll()) {
        if (!staying.contains(row->id)) {
            pictures.remove(Folder::BonnesAffaires, row->thumb);
            for (const Image &image : tables.pictures.select(row->id))
                pictures.remove(Folder::BonnesAffaires, image.source);
        }
        // The pictures of an ad that stays keep their files; its downloads rewrite them.
        tables.pictures.deleteByAnnonceId(row->id);
    }
    trash.deleteAll();
    tables.ads.deleteAll();
    insert(tables, deals);
}

} // namespace

BonneAffaireServices::BonneAffaireServices(Gateway &gateway, TurnQueue &turns, StoreWriter &writer,
                                           LocalPictures &pictures, const AnnonceUtils &utils,
                                           BonneAffaireModel &model,
                                           BonneAffairesErrorSignal &errorSignal)
    : m_gateway(gateway), m_writer(writer), m_pictures(pictures), m_utils(utils), m_model(model),
      m_errorSignal(errorSignal), m_answers(turns)
{
}

BonneAffaireServices::~BonneAffaireServices()
{
    // Its writes delete pictures through m_pictures, which may go once it has.
    m_writer.wait();
}

void BonneAffaireServices::load()
{
    start(Unanswered::ShowLocalCopy);
}

void BonneAffaireServices::refresh()
{
    start(Unanswered::Report);
}

void BonneAffaireServices::start(Unanswered unanswered)
{
    // The store is read as the last load left it.
    m_writer.wait();
    m_tables.reset();
    m_database = std::make_unique<LocalDatabase>(m_writer.databaseFile(), u"bonnes_affaires"_s);
    m_tables = std::make_unique<StoredAnnonces>(goodDeals(*m_database));
    m_tables->create();

    const AnnonceRecords localRows = m_tables->ads.selectAll();
    const Current current = m_revision.snapshot();
    ++m_loads;
    if (localRows.isEmpty())
        firstFill(current);
    else
        synchronise(localRows, current, unanswered);
}

std::function<void()> BonneAffaireServices::failure(const Current &current) const
{
    return [this, current, load = m_loads] {
        // A later load on its way speaks for the good deals: it may yet bring them.
        if (current() && load == m_loads)
            m_errorSignal.dispatch();
    };
}

void BonneAffaireServices::firstFill(const Current &current)
{
    const auto fail = failure(current);
    m_gateway.callForAnnonces(
        u"BonnesAffaires"_s, u"getBonnesAffaires"_s,
        {AmfValue::integer(m_utils.getAnnonceListFontSize())},
        [this, current, fail](const std::optional<VoMapping::AnnoncePage> &page) {
            m_answers.post([this, current, fail, deals = readableDealsOf(page)] {
                if (!current())
                    return;
                if (!deals) {
                    // No deal the carousel can show: the panel offers its retry.
                    fail();
                    return;
                }
                show(*deals);
                m_writer.write([deals = *deals](const LocalDatabase &database) {
                    const StoredAnnonces tables = goodDeals(database);
                    tables.ads.deleteAll();
                    insert(tables, deals);
                });
                download(*deals);
                m_revision.changed();
            });
        },
        fail);
}

void BonneAffaireServices::synchronise(const AnnonceRecords &localRows, const Current &current,
                                       Unanswered unanswered)
{
    QList<AmfValue> ids;
    for (const AnnoncePtr &row : localRows)
        ids.append(AmfValue::integer(row->id));
    // The store is left unchanged: the local copy is shown as it stands, or kept as shown.
    const std::function<void()> whenUnanswered =
        unanswered == Unanswered::Report ? failure(current) : [this, localRows, current] {
            if (current())
                show(m_tables->rebuild(localRows));
        };
    m_gateway.callForAnnonces(
        u"BonnesAffaires"_s, u"synchBonnesAffaires"_s,
        {AmfValue::array(ids), AmfValue::integer(m_utils.getAnnonceListFontSize())},
        [this, localRows, current,
         whenUnanswered](const std::optional<VoMapping::AnnoncePage> &page) {
            m_answers.post(
                [this, localRows, current, whenUnanswered, deals = readableDealsOf(page)] {
                    if (!deals) {
                        whenUnanswered();
                        return;
                    }
                    if (!current())
                        return;
                    show(*deals);
                    m_writer.write([&pictures = m_pictures, localRows,
                                    deals = *deals](const LocalDatabase &database) {
                        replace(database, pictures, localRows, deals);
                    });
                    download(*deals);
                    m_revision.changed();
                });
        },
        whenUnanswered);
}

void BonneAffaireServices::download(const AnnonceRecords &deals)
{
    for (const AnnoncePtr &deal : deals) {
        m_pictures.download(Folder::BonnesAffaires, deal->thumb);
        for (const Image &image : deal->images)
            m_pictures.download(Folder::BonnesAffaires, image.source);
    }
}

void BonneAffaireServices::show(const AnnonceRecords &deals)
{
    auto list = std::make_shared<AnnonceList>(deals);
    // A card shows the first picture from the good-deals folder, whatever its flags say.
    m_pictures.showIn(list, Folder::BonnesAffaires, [](const Annonce &deal) {
        const QString first = deal.images.isEmpty() ? QString() : deal.images.first().source;
        return std::pair{first, first};
    });
    m_model.setEntries(std::move(list));
}
