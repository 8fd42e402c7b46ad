#pragma once

#include "wire/models/vo/Annonce.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// Ads side by side, one column each: a line per compared field, with the best price and
/// the lowest mileage marked. A value is marked when it is the lowest of the line and the
/// line's readable values are not all the same; a value with no number in it is never
/// marked.
class ComparisonTable
{
public:
    struct Line
    {
        QString caption;
        /// One value per column; empty where the ad gives none.
        QStringList values;
        /// One flag per column.
        QList<bool> marked;
        /// What a mark means on this line ("Meilleur prix"); empty on lines never marked.
        QString markCaption;
    };

    explicit ComparisonTable(const AnnonceRecords &annonces);

    const QList<Line> &lines() const { return m_lines; }

    /// The first whole number written in `text`, its digit groups read across blanks and
    /// dots ("95 000 DH" and "120.000 km" are 95000 and 120000; "6,5" is 6); none when it
    /// holds no digit.
    static std::optional<qint64> amountOf(const QString &text);

private:
    QList<Line> m_lines;
};
