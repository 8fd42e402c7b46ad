#pragma once

#include "core/framework/Signal.h"

// Every signal of the app. Each is its own class so that a dispatcher and its listeners
// are linked by type; one instance of each lives in AppSignals for the whole run.

// clang-format off
struct AutoMarqueStartUpSignal final : Signal { using Signal::Signal; };
struct AutoMarqueCompleteSignal final : Signal { using Signal::Signal; };
struct AutoMarqueErrorSignal final : Signal { using Signal::Signal; };
struct BonneAffaireStartUpSignal final : Signal { using Signal::Signal; };
struct BonneAffairesCompleteSignal final : Signal { using Signal::Signal; };
struct BonneAffairesErrorSignal final : Signal { using Signal::Signal; };
struct AnnoncesCompleteSignal final : Signal { using Signal::Signal; };
struct AnnoncesErrorSignal final : Signal { using Signal::Signal; };
struct NoAnnoncesFoundSignal final : Signal { using Signal::Signal; };
struct NoMoreAnnoncesFoundSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchMarqueCompleteSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchEnergieCompleteSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchCategoryCompleteSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchVilleCompleteSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchCompleteSignal final : Signal { using Signal::Signal; };
struct AnnonceSearchErrorSignal final : Signal { using Signal::Signal; };
struct SendMailCompleteSignal final : Signal { using Signal::Signal; };
struct SendMailToFriendCompleteSignal final : Signal { using Signal::Signal; };
struct ViewChangingSignal final : Signal { using Signal::Signal; };
struct ViewChangedSignal final : Signal { using Signal::Signal; };
struct NavigationBackCalledSignal final : Signal { using Signal::Signal; };

/// Carries the identifier of the main menu item that was chosen (a MainMenuItems text).
struct MainMenuChangeSignal final : TextSignal { using TextSignal::TextSignal; };
// clang-format on

/// The one instance of each signal, owned by the application context.
struct AppSignals
{
    AutoMarqueStartUpSignal autoMarqueStartUpSignal;
    AutoMarqueCompleteSignal autoMarqueCompleteSignal;
    AutoMarqueErrorSignal autoMarqueErrorSignal;
    BonneAffaireStartUpSignal bonneAffaireStartUpSignal;
    BonneAffairesCompleteSignal bonneAffairesCompleteSignal;
    BonneAffairesErrorSignal bonneAffairesErrorSignal;
    AnnoncesCompleteSignal annoncesCompleteSignal;
    AnnoncesErrorSignal annoncesErrorSignal;
    NoAnnoncesFoundSignal noAnnoncesFoundSignal;
    NoMoreAnnoncesFoundSignal noMoreAnnoncesFoundSignal;
    AnnonceSearchMarqueCompleteSignal annonceSearchMarqueCompleteSignal;
    AnnonceSearchEnergieCompleteSignal annonceSearchEnergieCompleteSignal;
    AnnonceSearchCategoryCompleteSignal annonceSearchCategoryCompleteSignal;
    AnnonceSearchVilleCompleteSignal annonceSearchVilleCompleteSignal;
    AnnonceSearchCompleteSignal annonceSearchCompleteSignal;
    AnnonceSearchErrorSignal annonceSearchErrorSignal;
    SendMailCompleteSignal sendMailCompleteSignal;
    SendMailToFriendCompleteSignal sendMailToFriendCompleteSignal;
    ViewChangingSignal viewChangingSignal;
    ViewChangedSignal viewChangedSignal;
    NavigationBackCalledSignal navigationBackCalledSignal;
    MainMenuChangeSignal mainMenuChangeSignal;
};
