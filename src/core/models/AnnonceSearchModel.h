/*
 * Holds the search results, paged by the base class, beside the choices offered by the search
 * form. Each setter stores its list and then dispatches the matching signal; dispatch is
 * synchronous, so listeners already read the new list through the getter.
 */
#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/PagedAnnoncesModel.h"
#include "wire/models/vo/Criteria.h"
#include "wire/models/vo/Marque.h"

#include <optional>

/// The pages of the last search, and the four lists of choices of the search form.
class AnnonceSearchModel final : public PagedAnnoncesModel
{
public:
    // The base announces result pages on the signal passed to it; the setters below use m_signals
    // for the choice lists.
    explicit AnnonceSearchModel(AppSignals &appSignals)
        : PagedAnnoncesModel(appSignals.annonceSearchCompleteSignal), m_signals(appSignals)
    {
    }

    // No value means nothing has been stored yet, which differs from a stored empty list. The
    // reference follows later setter calls, so copy the list to keep a snapshot.
    const std::optional<MarqueRecords> &marqueResult() const { return m_marqueResult; }
    const std::optional<QList<Energie>> &energieResult() const { return m_energieResult; }
    const std::optional<QList<Category>> &categoryResult() const { return m_categoryResult; }
    const std::optional<QList<Ville>> &villeResult() const { return m_villeResult; }

    void setMarqueResult(MarqueRecords marques)
    {
        m_marqueResult = std::move(marques);
        m_signals.annonceSearchMarqueCompleteSignal.dispatch();
    }
    void setEnergieResult(QList<Energie> energies)
    {
        m_energieResult = std::move(energies);
        m_signals.annonceSearchEnergieCompleteSignal.dispatch();
    }
    void setCategoryResult(QList<Category> categories)
    {
        m_categoryResult = std::move(categories);
        m_signals.annonceSearchCategoryCompleteSignal.dispatch();
    }
    /// None when the gateway answered something that is not a list.
    void setVilleResult(std::optional<QList<Ville>> villes)
    {
        // The signal goes out even when there is no list, so listeners must check villeResult()
        // before reading it.
        m_villeResult = std::move(villes);
        m_signals.annonceSearchVilleCompleteSignal.dispatch();
    }

private:
    // Held by reference: the signals must outlive this model.
    AppSignals &m_signals;
    std::optional<MarqueRecords> m_marqueResult;
    std::optional<QList<Energie>> m_energieResult;
    std::optional<QList<Category>> m_categoryResult;
    std::optional<QList<Ville>> m_villeResult;
};
