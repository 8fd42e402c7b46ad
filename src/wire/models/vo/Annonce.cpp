#include "wire/models/vo/Annonce.h"

#include "wire/models/SharedTextRelease.h"

Annonce::~Annonce()
{
    SharedTextRelease release;
    for (QString *text : {&title, &prix, &annee, &energie, &kilometrage, &puissance, &modele,
                          &category, &annonceur, &typeAnnonceur, &annonceurTel, &m_description,
                          &pubDate, &ville, &vue, &equipements, &thumb, &detailPreview, &link})
        release.take(*text);
    // Pictures held by another list too are that list's as well: left to it.
    if (images.isDetached()) {
        for (Image &image : images)
            release.take(image.source);
    }
}

void Annonce::setDescription(QString text)
{
    m_description = std::move(text);
    // replace() copies the shared text even when it has nothing to replace.
    if (m_description.contains(u'"'))
        m_description.replace(QChar(u'"'), QChar(u'\u201D'));
}

std::shared_ptr<Annonce> Annonce::loadingRow()
{
    auto row = std::make_shared<Annonce>();
    row->id = LoadingRowId;
    return row;
}
