#pragma once

#include <QString>

/// The list identifiers of the main menu, the commands and the ads list screen.
namespace MainMenuItems {
inline const QString NOUVELLES_ANNONCES = QStringLiteral("NOUVELLES_ANNONCES");
inline const QString TOP_OCASIONS = QStringLiteral("TOP_OCASIONS");
inline const QString ANNONCES_PAR_MARQUE = QStringLiteral("ANNONCES_PAR_MARQUE");
inline const QString SEARCH = QStringLiteral("SEARCH");
} // namespace MainMenuItems
