#pragma once

#include <QString>

/// The class names of the screens, as the view stack pushes them and as
/// NavigatorManager::lastActiveViewName reports them.
namespace ViewNames {
inline const QString HomeView = QStringLiteral("HomeView");
inline const QString AnnoncesView = QStringLiteral("AnnoncesView");
inline const QString AnnonceDetailsView = QStringLiteral("AnnonceDetailsView");
inline const QString AnnonceSearchView = QStringLiteral("AnnonceSearchView");
inline const QString MaSelectionView = QStringLiteral("MaSelectionView");
inline const QString CompareView = QStringLiteral("CompareView");
inline const QString RecentlyViewedView = QStringLiteral("RecentlyViewedView");
inline const QString AproposView = QStringLiteral("AproposView");
inline const QString SendMailView = QStringLiteral("SendMailView");
inline const QString SendMailToFriendView = QStringLiteral("SendMailToFriendView");
} // namespace ViewNames
