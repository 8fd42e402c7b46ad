#pragma once

#include "core/framework/Command.h"

class AutoMarqueServices;
class BonneAffaireServices;

/// Starts a load of one of the home screen's caches.
template<typename Services> class LoadCommand final : public Command
{
public:
    explicit LoadCommand(Services &services) : m_services(services) {}
    void execute() override { m_services.load(); }

private:
    Services &m_services;
};

using AutoMarqueStartUpCommand = LoadCommand<AutoMarqueServices>;
using BonneAffaireStartUpCommand = LoadCommand<BonneAffaireServices>;
