/*
 * Turns the compared ads into what the QML draws. show() keeps the list as the model of the
 * columns, has ComparisonTable work out the lines and stores them as maps, and a single compared
 * signal then announces both. The sizes follow the size class on a signal of their own.
 */
#include "ui/views/CompareView.h"

#include "ui/views/StoredAnnoncesView.h"

#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

CompareView::CompareView(QQuickItem *parent) : Screen(parent) {}

void CompareView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

qreal CompareView::headingTextSize() const
{
    // The heading of the favourites, which the comparison comes from.
    return StoredAnnoncesView::HeadingTextSize[m_sizeClass];
}

void CompareView::show(std::shared_ptr<AnnonceList> list)
{
    m_list = std::move(list);
    m_lines.clear();
    // Without a list the table is built from no records, and compared is still emitted.
    const ComparisonTable table(m_list ? m_list->records() : AnnonceRecords{});
    for (const ComparisonTable::Line &line : table.lines()) {
        QVariantList marked;
        for (bool mark : line.marked)
            marked.append(mark);
        m_lines.append(QVariantMap{{u"caption"_s, line.caption},
                                   {u"values"_s, line.values},
                                   {u"marked"_s, marked},
                                   {u"markCaption"_s, line.markCaption}});
    }
    Q_EMIT compared();
}
