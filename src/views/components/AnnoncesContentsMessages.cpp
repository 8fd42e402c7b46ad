/*
 * Starts the message view in its loading state, supplies its fixed French texts and announces a
 * new size class as a change of text size.
 */
#include "views/components/AnnoncesContentsMessages.h"

using namespace Qt::StringLiterals;

AnnoncesContentsMessages::AnnoncesContentsMessages(QQuickItem *parent) : QQuickItem(parent)
{
    // Applied once the QML file's states exist.
    setState(LOADING);
}

void AnnoncesContentsMessages::setSizeClass(int sizeClass)
{
    // QML passes the enum as an int and the cast checks no range, so the number must be that of a
    // SizeClass.
    const auto value = SizeClass(sizeClass);
    if (value == m_sizeClass)
        return;
    m_sizeClass = value;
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
