#pragma once

#include "core/models/AnnonceList.h"
#include "core/models/ComparisonTable.h"
#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"

#include <QVariantList>

#include <memory>

/// Two or three favourites side by side, the screen's data: a column per ad with its
/// picture and title above one line per compared field, the best price and the lowest
/// mileage marked. The columns lie in one scrolling area, so that on a narrow screen they
/// scroll together.
class CompareView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CompareViewBase)
    /// The compared ads, a column each, with their `picture` role.
    Q_PROPERTY(QAbstractItemModel *annoncesList READ annoncesList NOTIFY compared)
    /// The lines, as maps with "caption", "values", "marked" (one flag per column) and
    /// "markCaption".
    Q_PROPERTY(QVariantList lines READ lines NOTIFY compared)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(qreal headingTextSize READ headingTextSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int captionWidth READ captionWidth NOTIFY sizeClassChanged)
    Q_PROPERTY(int minimumColumnWidth READ minimumColumnWidth NOTIFY sizeClassChanged)
    Q_PROPERTY(int pictureHeight READ pictureHeight NOTIFY sizeClassChanged)
    Q_PROPERTY(int lineHeight READ lineHeight NOTIFY sizeClassChanged)

public:
    static constexpr BySizeClass<int> TextSize{32, 20, 11, 16, 20};
    static constexpr BySizeClass<int> CaptionWidth{240, 120, 80, 120, 150};
    static constexpr BySizeClass<int> MinimumColumnWidth{270, 160, 105, 150, 190};
    static constexpr BySizeClass<int> PictureHeight{200, 130, 70, 100, 130};
    static constexpr BySizeClass<int> LineHeight{90, 56, 30, 44, 56};

    explicit CompareView(QQuickItem *parent = nullptr);

    AnnonceRecords annonces() const { return screenData().annonces; }
    /// Shows `list`, the compared ads with their pictures, and their lines.
    void show(std::shared_ptr<AnnonceList> list);

    QAbstractItemModel *annoncesList() const { return m_list.get(); }
    QVariantList lines() const { return m_lines; }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    qreal headingTextSize() const;
    int textSize() const { return TextSize[m_sizeClass]; }
    int captionWidth() const { return CaptionWidth[m_sizeClass]; }
    int minimumColumnWidth() const { return MinimumColumnWidth[m_sizeClass]; }
    int pictureHeight() const { return PictureHeight[m_sizeClass]; }
    int lineHeight() const { return LineHeight[m_sizeClass]; }

Q_SIGNALS:
    void compared();
    void sizeClassChanged();

private:
    std::shared_ptr<AnnonceList> m_list;
    QVariantList m_lines;
    SizeClass m_sizeClass = SizeClass::Dpi240;
};
