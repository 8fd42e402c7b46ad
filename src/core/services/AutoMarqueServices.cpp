/*
 * Fills the brand model from a local table or, when that is empty or a refresh is asked for, from
 * the gateway. Both entry points wait for pending writes and reopen the table first; a gateway
 * answer then goes, on a posted turn, through mapping, display and storage. A revision snapshot
 * taken when the fetch starts ties these steps together: storing a catalogue changes the revision,
 * so answers to fetches begun earlier are dropped.
 */
#include "core/services/AutoMarqueServices.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AutoMarqueModel.h"
#include "core/services/LocalPictures.h"
#include "core/services/StoreWriter.h"
#include "core/utils/AnnonceUtils.h"
#include "wire/remoting/VoMapping.h"

#include <QSet>

#include <ranges>

using namespace Qt::StringLiterals;

namespace {
constexpr auto Table = "auto_marques"_L1;
} // namespace

AutoMarqueServices::AutoMarqueServices(Gateway &gateway, TurnQueue &turns, StoreWriter &writer,
                                       LocalPictures &pictures, const AnnonceUtils &utils,
                                       AutoMarqueModel &model, AutoMarqueErrorSignal &errorSignal)
    : m_gateway(gateway), m_writer(writer), m_pictures(pictures), m_utils(utils), m_model(model),
      m_errorSignal(errorSignal), m_answers(turns)
{
}

AutoMarqueServices::~AutoMarqueServices()
{
    // A queued write holds a reference to the pictures, which this service does not own, so it
    // must finish while they still exist.
    m_writer.wait();
}

void AutoMarqueServices::openTable()
{
    // The table is read as the last load left it.
    m_writer.wait();
    // make_unique builds the new object before the assignment destroys the old one; without this
    // reset, two databases of the same name would briefly coexist.
    m_database.reset();
    m_database = std::make_unique<LocalDatabase>(m_writer.databaseFile(), Table);
    m_database->createTable(
        Table, {{"id"_L1, "INTEGER"_L1}, {"file_logo"_L1, "TEXT"_L1}, {"name"_L1, "TEXT"_L1}});
}

void AutoMarqueServices::load()
{
    openTable();
    QSqlQuery rows =
        m_database->run("SELECT id, file_logo, name FROM auto_marques ORDER BY rowid"_L1);
    MarqueRecords stored;
    while (rows.next()) {
        auto marque = std::make_shared<Marque>();
        marque->id = rows.value(0).toInt();
        marque->file_logo = rows.value(1).toString();
        marque->name = rows.value(2).toString();
        // Brands A, B, C are stored as C, B, A; prepending each row as it is read gives A, B, C
        // again.
        stored.prepend(marque);
    }
    if (!stored.isEmpty()) {
        show(stored);
        return;
    }
    fetch();
}

void AutoMarqueServices::refresh()
{
    openTable();
    fetch();
}

void AutoMarqueServices::fetch()
{
    const auto current = m_revision.snapshot();
    // With loads 1 and 2 both waiting, a failure of load 1 finds m_loads at 2 and stays silent.
    const int load = ++m_loads;
    const auto fail = [this, current, load] {
        // A later load on its way speaks for the catalogue: it may yet bring it.
        if (current() && load == m_loads)
            m_errorSignal.dispatch();
    };
    m_gateway.call(
        u"Marques"_s, u"getAllMarques"_s, {},
        [this, current, fail](const AmfValue &result) {
            m_answers.post([this, current, fail, result] {
                // Checked on this turn, because another answer may have been stored since this one
                // was posted.
                if (!current())
                    return;
                const std::optional<MarqueRecords> marques = VoMapping::marques(result);
                if (!marques) {
                    // No catalogue the grid can show: the panel offers its retry.
                    fail();
                    return;
                }
                show(*marques);
                store(*marques);
            });
        },
        fail);
}

void AutoMarqueServices::show(const MarqueRecords &marques)
{
    const bool highResolution = m_utils.sizeClass() == SizeClass::Width1080;
    auto list = std::make_shared<MarqueList>(marques);
    m_pictures.showIn(
        list, AnnonceUtils::PictureFolder::AutoMarques, [highResolution](const Marque &marque) {
            return std::pair{marque.file_logo,
                             AnnonceUtils::logoDownloadUrl(marque.file_logo, highResolution)};
        });
    m_model.setEntries(std::move(list));
}

void AutoMarqueServices::store(const MarqueRecords &marques)
{
    // An empty catalogue is shown but not stored: the old rows stay, and the revision does not
    // change.
    if (marques.isEmpty())
        return;
    m_revision.changed();
    m_writer.write([marques, &pictures = m_pictures](const LocalDatabase &database) {
        // Compared by file name, not id, so a logo that a remaining brand uses is kept. The old
        // names must be read before the rows are deleted.
        QSet<QString> staying;
        for (const MarquePtr &marque : marques)
            staying.insert(marque->file_logo);
        QSqlQuery stored = database.run("SELECT file_logo FROM auto_marques"_L1);
        while (stored.next()) {
            if (const QString logo = stored.value(0).toString(); !staying.contains(logo))
                pictures.remove(AnnonceUtils::PictureFolder::AutoMarques, logo);
        }
        database.run("DELETE FROM auto_marques"_L1);
        for (const MarquePtr &marque : marques | std::views::reverse) {
            database.run("INSERT INTO auto_marques (id, file_logo, name) VALUES (?, ?, ?)"_L1,
                         {marque->id, marque->file_logo, marque->name});
        }
    });
    // The same size test as in show(), so that the address downloaded is the one the list was
    // given.
    const bool highResolution = m_utils.sizeClass() == SizeClass::Width1080;
    for (const MarquePtr &marque : marques | std::views::reverse) {
        m_pictures.download(AnnonceUtils::PictureFolder::AutoMarques,
                            AnnonceUtils::logoDownloadUrl(marque->file_logo, highResolution));
    }
}
