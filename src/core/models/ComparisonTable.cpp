/*
 * Builds the comparison line by line from a fixed table of fields. For each field the constructor
 * collects one text per ad, and lowestMarks() turns those texts into numbers through amountOf() to
 * find the lowest. Values, amounts and marks share the same index, the ad's column.
 */
#include "core/models/ComparisonTable.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct Field
{
    QString caption;
    // A pointer to member lets one loop read whichever field the entry names.
    QString Annonce::*member;
    /// Marks the lowest value when not empty.
    QString markCaption;
};

const QList<Field> &fields()
{
    // The order here is the order of the lines in the table.
    static const QList<Field> all{
        {u"Prix"_s, &Annonce::prix, u"Meilleur prix"_s},
        {u"Année"_s, &Annonce::annee, {}},
        {u"Kilométrage"_s, &Annonce::kilometrage, u"Kilométrage le plus bas"_s},
        {u"Carburant"_s, &Annonce::energie, {}},
        {u"Puissance"_s, &Annonce::puissance, {}},
        {u"Carrosserie"_s, &Annonce::category, {}},
        {u"Ville"_s, &Annonce::ville, {}},
        {u"Annonceur"_s, &Annonce::typeAnnonceur, {}},
    };
    return all;
}

QList<bool> lowestMarks(const QStringList &values)
{
    // Unreadable values stay in this list as empty entries to keep the columns aligned; only the
    // readable ones are compared.
    QList<std::optional<qint64>> amounts;
    for (const QString &value : values)
        amounts.append(ComparisonTable::amountOf(value));
    QList<qint64> readable;
    for (const auto &amount : amounts) {
        if (amount)
            readable.append(*amount);
    }
    QList<bool> marks(values.size(), false);
    if (readable.isEmpty())
        return marks;
    const auto [lowest, highest] = std::minmax_element(readable.cbegin(), readable.cend());
    // Nothing stands out among equal values, nor in a line of one readable value.
    if (readable.size() < 2 || *lowest == *highest)
        return marks;
    // Ties are all marked: 95000, none, 95000, 109000 gives true, false, true, false.
    for (qsizetype i = 0; i < amounts.size(); ++i)
        marks[i] = amounts[i] && *amounts[i] == *lowest;
    return marks;
}

} // namespace

std::optional<qint64> ComparisonTable::amountOf(const QString &text)
{
    qint64 amount = 0;
    bool any = false;
    // Text before the first digit is skipped. In "109 000 DH" the blanks are passed over and the D
    // ends the number, giving 109000. The limit check leaves room for one more digit, so the
    // multiplication cannot overflow.
    for (const QChar c : text) {
        if (c.isDigit()) {
            // An absurd length of digits is no amount anyone wrote.
            if (amount > (std::numeric_limits<qint64>::max() - 9) / 10)
                return std::nullopt;
            amount = amount * 10 + c.digitValue();
            any = true;
        } else if (any && !(c.isSpace() || c == u'.')) {
            // The first number ends at its unit, or at its decimals.
            break;
        }
    }
    return any ? std::optional(amount) : std::nullopt;
}

ComparisonTable::ComparisonTable(const AnnonceRecords &annonces)
{
    for (const Field &field : fields()) {
        Line line{field.caption, {}, {}, field.markCaption};
        // Each pointer is dereferenced directly, so the records must hold no null entry.
        for (const AnnoncePtr &annonce : annonces)
            line.values.append((*annonce).*field.member);
        line.marked = field.markCaption.isEmpty() ? QList<bool>(line.values.size(), false)
                                                  : lowestMarks(line.values);
        m_lines.append(line);
    }
}
