#pragma once

#include "core/services/Gateway.h"
#include "core/services/LaterTurns.h"
#include "core/services/LocalDatabase.h"
#include "core/services/StoreRevision.h"
#include "wire/models/vo/Marque.h"

#include <memory>

class AnnonceUtils;
class AutoMarqueErrorSignal;
class AutoMarqueModel;
class LocalPictures;
class StoreWriter;

/// The brand catalogue of the home grid. Fetched from the gateway on the first start that
/// finds `auto_marques` empty, stored with its logos, and from then on read from the table
/// and asked for again only by a refresh (the user asked for the brands again), whose
/// answer replaces the table and deletes the logos of the brands that left; a refresh that
/// fails leaves both as they were. Rows are written from the last brand to the first and read
/// back from the last row to the first, so both show the gateway's order. The answer is
/// shown and stored on a turn of its own (LaterTurns), not on the one that may bring the
/// good deals too; the rows are written on the thread of the file's writes (`writer`), and
/// the service waits for them before it goes.
class AutoMarqueServices
{
public:
    AutoMarqueServices(Gateway &gateway, TurnQueue &turns, StoreWriter &writer,
                       LocalPictures &pictures, const AnnonceUtils &utils, AutoMarqueModel &model,
                       AutoMarqueErrorSignal &errorSignal);
    ~AutoMarqueServices();

    /// Sets the model from the table, or, when it is empty, from the gateway's answer.
    void load();
    /// Sets the model from the gateway's answer and stores it in place of the table.
    void refresh();

private:
    void openTable();
    void fetch();
    /// Sets the model to `marques`, each with its logo as soon as it is stored.
    void show(const MarqueRecords &marques);
    void store(const MarqueRecords &marques);

    Gateway &m_gateway;
    StoreWriter &m_writer;
    LocalPictures &m_pictures;
    const AnnonceUtils &m_utils;
    AutoMarqueModel &m_model;
    AutoMarqueErrorSignal &m_errorSignal;
    /// Reads the table and creates it.
    std::unique_ptr<LocalDatabase> m_database;
    // Changes when a catalogue is stored: two loads waiting at once store one copy.
    StoreRevision m_revision;
    /// Loads started: only the latest one reports its failure.
    int m_loads = 0;
    // Last: an answer still waiting when the service goes is dropped, as one that comes later.
    LaterTurns m_answers;
};
