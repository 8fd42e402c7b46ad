#include "models/vo/Annonce.h"

void Annonce::setDescription(const QString &text)
{
    m_description = text;
    if (!m_description.isNull())
        m_description.replace(QChar(u'"'), QChar(u'\u201D'));
}

std::shared_ptr<Annonce> Annonce::loadingRow()
{
    auto row = std::make_shared<Annonce>();
    row->id = LoadingRowId;
    return row;
}
