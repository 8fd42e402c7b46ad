#pragma once

#include "ui/views/components/SkinnableAlert.h"

#include <QString>

/// Every text of the app's dialogs and toasts, written once. Apostrophes and accents are
/// as the users have always read them, including the one typographic apostrophe.
namespace Messages {

// Dialogs
inline const QString QUITTER_APPLICATION = QStringLiteral("Voulez-vous quitter l'application ?");
inline const QString SUPPRIMER_DE_LA_SELECTION =
    QStringLiteral("Voulez-vous supprimer cette annonce de votre sélection ?");
inline const QString MESSAGE_ENVOYE = QStringLiteral("Message envoyée avec succés");
inline const QString TITRE_CONTACT_ANNONCEUR = QStringLiteral("Contactez l'annonceur");
inline const QString TITRE_ENVOYER_A_UN_AMI = QStringLiteral("Envoyer à un ami");
inline const QString NOM_REQUIS = QStringLiteral("Veuillez entrez votre nom et prénom");
inline const QString EMAIL_REQUIS = QStringLiteral("Veuillez entrez votre email");
inline const QString TELEPHONE_REQUIS = QStringLiteral("Veuillez entrez votre téléphone");
inline const QString MESSAGE_REQUIS = QStringLiteral("Veuillez entrez votre message");
inline const QString NOM_AMI_REQUIS =
    QStringLiteral("Veuillez entrez le nom et prénom de votre ami");
inline const QString EMAIL_AMI_REQUIS = QStringLiteral("Veuillez entrez l'email de votre ami");

// Labels of the Yes/No questions' buttons
inline const QString OUI = QStringLiteral("Oui");
inline const QString NON = QStringLiteral("Non");
/// The buttons of every Yes/No question; OK still reads "OK".
inline const SkinnableAlert::Labels OUI_NON{.yesLabel = OUI, .noLabel = NON};

// Toasts
inline const QString ENVOI_EN_COURS = QStringLiteral("Votre message est en cours d'envoi...");
inline const QString ECHEC_ENVOI = QStringLiteral("Echec d'envoi");
inline const QString ERREUR_CHARGEMENT_ANNONCES =
    QStringLiteral("Erreur de chargement des annonces");
inline const QString PLUS_D_ANNONCES = QStringLiteral("Il y a plus d'annonces a affiché");
inline const QString ANNONCE_SUPPRIMEE = QStringLiteral("L'annonce a été supprimée");
inline const QString LIEN_COPIE = QStringLiteral("Lien copié");
inline const QString ANNONCE_AJOUTEE = QStringLiteral("L\u2019annonce a été ajoutée avec succès");
// A favourite that could not be written (a full disk, a read-only or damaged database).
inline const QString ANNONCE_NON_AJOUTEE =
    QStringLiteral("L\u2019annonce n\u2019a pas pu être ajoutée à votre sélection");
inline const QString ANNONCE_NON_RETIREE =
    QStringLiteral("L\u2019annonce n\u2019a pas pu être retirée de votre sélection");

} // namespace Messages
