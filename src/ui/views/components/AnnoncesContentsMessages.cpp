#include "views/components/AnnoncesContentsMessages.h"

#include <utility>

using namespace Qt::StringLiterals;

AnnoncesContentsMessages::AnnoncesContentsMessages(QQuickItem *parent) : QQuickItem(parent)
{
    // Applied once the QML file's states exist.
    setState(LOADING);
}

void AnnoncesContentsMessages::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT textSizeChanged();
}

QString AnnoncesContentsMessages::loadingLabel()
{
    return u"Chargement en cours..."_s;
}

QString AnnoncesContentsMessages::noAnnoncesLabel()
{
    return u"Aucune annonce à afficher"_s;
}

QString AnnoncesContentsMessages::noInternetLabel()
{
    return u"Impossible de joindre le serveur, vérifiez votre connexion Internet"_s;
}

QString AnnoncesContentsMessages::ressayerLabel()
{
    return u"Touchez l'écran pour réessayer"_s;
}
