#include "wire/models/vo/Annonce.h"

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
