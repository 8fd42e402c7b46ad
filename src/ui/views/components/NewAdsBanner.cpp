/*
 * Builds the banner's French text, singular for one and plural above, empty for zero or less, and
 * signals the count only when it changes.
 */
#include "ui/views/components/NewAdsBanner.h"

#include <utility>

using namespace Qt::StringLiterals;

QString NewAdsBanner::textFor(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return u"1 nouvelle annonce pour votre recherche"_s;
    return u"%1 nouvelles annonces pour votre recherche"_s.arg(count);
}

void NewAdsBanner::setCount(int count)
{
    if (std::exchange(m_count, count) != count)
        Q_EMIT countChanged();
}
