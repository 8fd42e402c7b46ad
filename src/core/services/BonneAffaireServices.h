#pragma once

#include "core/services/Gateway.h"
#include "core/services/LaterTurns.h"
#include "core/services/LocalDatabase.h"
#include "core/services/StoreRevision.h"
#include "wire/models/vo/Annonce.h"

#include <memory>

class AnnonceUtils;
class BonneAffaireModel;
class BonneAffairesErrorSignal;
class LocalPictures;
class StoreWriter;
struct StoredAnnonces;

/// The good deals of the home carousel, kept on the device and synchronised at every start:
/// with a local copy it sends the ids it holds and replaces its copy with the current list,
/// deleting the pictures of the ads that left; with none it fills the store. When the
/// gateway cannot be reached it shows the local copy instead; a refresh (the user asked for
/// the deals again) reports that failure instead, as a failed first fill does. A deal that
/// cannot be read is left out of an answer, which counts as a failure only when it holds
/// elements and none of them is a deal. An answer is shown and stored
/// on a turn of its own (LaterTurns), not on the one that may bring the brands too; the
/// rows are written on the thread of the file's writes (`writer`), and the service waits for
/// them before it goes.
class BonneAffaireServices
{
public:
    BonneAffaireServices(Gateway &gateway, TurnQueue &turns, StoreWriter &writer,
                         LocalPictures &pictures, const AnnonceUtils &utils,
                         BonneAffaireModel &model, BonneAffairesErrorSignal &errorSignal);
    ~BonneAffaireServices();

    /// Synchronises the store when it holds good deals, fills it otherwise.
    void load();
    /// As load, but a synchronisation that gets no answer reports the failure: the deals
    /// shown stay as they are.
    void refresh();

private:
    /// Is the store still as the load that holds this read it?
    using Current = std::function<bool()>;
    enum class Unanswered
    {
        ShowLocalCopy,
        Report
    };

    void start(Unanswered unanswered);
    /// Dispatches the error signal unless another load has changed the store or started since.
    std::function<void()> failure(const Current &current) const;
    void firstFill(const Current &current);
    void synchronise(const AnnonceRecords &localRows, const Current &current,
                     Unanswered unanswered);
    /// Downloads the thumbnail and the pictures of every deal.
    void download(const AnnonceRecords &deals);
    void show(const AnnonceRecords &deals);

    Gateway &m_gateway;
    StoreWriter &m_writer;
    LocalPictures &m_pictures;
    const AnnonceUtils &m_utils;
    BonneAffaireModel &m_model;
    BonneAffairesErrorSignal &m_errorSignal;
    std::unique_ptr<LocalDatabase> m_database;
    /// Over m_database, which reads the store and creates its tables.
    std::unique_ptr<StoredAnnonces> m_tables;
    // Changes once the store is rewritten by a fill or a synchronisation: of two loads waiting
    // at once, or one asked again by a listener of the list being shown, one sequence runs.
    StoreRevision m_revision;
    /// Loads started: only the latest one reports its failure.
    int m_loads = 0;
    // Last: an answer still waiting when the service goes is dropped, as one that comes later.
    LaterTurns m_answers;
};
