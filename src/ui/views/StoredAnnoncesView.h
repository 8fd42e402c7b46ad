#pragma once

#include "core/models/AnnonceList.h"
#include "core/utils/ListRowHeight.h"
#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"

#include <QSize>

#include <memory>

/// A screen of ads kept on the device (the favourites, the recently viewed): the heading
/// above either their list, straight from their store, or the message that there is none;
/// never both. Its rows are SelectionRowRenderer.qml, whose icon is the address of the
/// row's `picture` role.
class StoredAnnoncesView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StoredAnnoncesViewBase)
    QML_UNCREATABLE("the base of the stored ads screens")
    /// The ads shown; null while the message shows instead.
    Q_PROPERTY(QAbstractItemModel *annoncesList READ annoncesList NOTIFY annoncesListChanged)
    Q_PROPERTY(bool msgShown READ isMsgShown NOTIFY annoncesListChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(qreal headingTextSize READ headingTextSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int iconWidth READ iconWidth NOTIFY sizeClassChanged)
    Q_PROPERTY(int iconHeight READ iconHeight NOTIFY sizeClassChanged)
    /// The height of every cell of the list, so that the tallest row fits.
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY rowHeightChanged)

public:
    static constexpr BySizeClass<qreal> HeadingTextSize{35, 23, 12.5, 18, 23};
    /// The row's icon, width x height.
    static constexpr BySizeClass<QSize> IconSize{QSize(223, 154), QSize(123, 85), QSize(83, 45),
                                                 QSize(103, 65), QSize(123, 85)};

    explicit StoredAnnoncesView(QQuickItem *parent = nullptr);

    /// Shows `list`, or the message when there is none.
    void refrech(std::shared_ptr<AnnonceList> list);

    std::shared_ptr<AnnonceList> shownList() const { return m_list; }
    QAbstractItemModel *annoncesList() const { return m_list.get(); }
    bool isMsgShown() const { return !m_list; }
    int selectedIndex() const { return m_selectedIndex; }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    qreal headingTextSize() const { return HeadingTextSize[m_sizeClass]; }
    int iconWidth() const { return IconSize[m_sizeClass].width(); }
    int iconHeight() const { return IconSize[m_sizeClass].height(); }

    qreal rowHeight() const;
    /// A row was drawn `height` high.
    Q_INVOKABLE void rowMeasured(qreal height);

    /// The user chose the row at `index`.
    Q_INVOKABLE void selectRow(int index);

Q_SIGNALS:
    /// The selection moved to another row.
    void selectionChanged(int index);
    void annoncesListChanged();
    void selectedIndexChanged();
    void sizeClassChanged();
    void rowHeightChanged();

private:
    std::shared_ptr<AnnonceList> m_list;
    int m_selectedIndex = -1;
    ListRowHeight m_rowHeight;
    SizeClass m_sizeClass = SizeClass::Dpi240;
};
