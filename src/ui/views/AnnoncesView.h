#pragma once

#include "core/models/AnnonceList.h"
#include "core/utils/ListRowHeight.h"
#include "core/utils/PullToRefresh.h"
#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"
#include "ui/views/events/AnnoncesEvent.h"

#include <QSize>
#include <QString>
#include <QVariantList>

#include <memory>

/// The ads list screen, one rubric per screen (new ads, top ads, a brand's ads, search
/// results). It shows the model's own list object, so an appended page inserts rows and a
/// removed loading row removes one, and the list keeps its place. A messages panel takes
/// the list's place while the first page loads, when there is nothing to show and when the
/// gateway cannot be reached. The QML file draws the properties below and forwards the
/// user's scrolling, taps and row choices; every rule is here.
///
/// Where the list stands beside the details (a tablet in landscape), a chosen ad shows in
/// a details screen beside the list instead of a screen of its own; the list stays.
class AnnoncesView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncesViewBase)
    /// The list shown, the model's own list object; null while none is shown.
    Q_PROPERTY(QAbstractItemModel *annoncesList READ annoncesList NOTIFY annoncesListChanged)
    /// The state of the messages panel, empty while the panel is not on the screen.
    Q_PROPERTY(QString messagesState READ messagesState NOTIFY messagesStateChanged)
    /// The whole screen is a retry button while the "noInternet" message shows.
    Q_PROPERTY(bool retryArmed READ isRetryArmed NOTIFY messagesStateChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(int titleTextSize READ titleTextSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int iconWidth READ iconWidth NOTIFY sizeClassChanged)
    Q_PROPERTY(int iconHeight READ iconHeight NOTIFY sizeClassChanged)
    /// How far past its top the list is pulled to be refreshed.
    Q_PROPERTY(int refreshDistance READ refreshDistance NOTIFY sizeClassChanged)
    /// The height of every cell of the list: the tallest row drawn so far, at least a
    /// row's picture with its margins.
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY rowHeightChanged)
    /// Whether the chosen ad's details stand beside the list (set by the layout).
    Q_PROPERTY(
        bool besideDetails READ isBesideDetails WRITE setBesideDetails NOTIFY besideDetailsChanged)
    /// The screen data of the details beside the list: none, or the chosen ad's. A new
    /// choice is a new element, so the details screen is made anew for it.
    Q_PROPERTY(QVariantList shownDetails READ shownDetails NOTIFY shownDetailsChanged)

public:
    static constexpr BySizeClass<int> TitleTextSize{35, 23, 12, 18, 23};
    /// The row's thumbnail, width x height; pictures are decoded at this size.
    static constexpr BySizeClass<QSize> IconSize{QSize(220, 152), QSize(123, 85), QSize(83, 45),
                                                 QSize(103, 65), QSize(123, 85)};

    explicit AnnoncesView(QQuickItem *parent = nullptr);

    /// Shows `list` (the model's own list object), or "noAnnonces" when it holds no ad, and
    /// arms the end-of-list trigger: reaching the end then asks for more when `moreToLoad`,
    /// else shows the end-of-list toast.
    void refrech(const std::shared_ptr<AnnonceList> &list, bool moreToLoad);
    /// A request failed: over a shown list (a later page failed) a toast, and no further page
    /// is asked for here; a failed first page shows "noInternet" and waits for a tap.
    void showErrorMsg();
    /// The list has ended.
    void onNoMoreAnnoncesFound();
    /// There are no ads at all.
    void onNoAnnoncesFound();

    std::shared_ptr<AnnonceList> shownList() const { return m_list; }
    QAbstractItemModel *annoncesList() const { return m_list.get(); }
    QString messagesState() const { return m_messagesState; }
    bool isRetryArmed() const;
    bool isListShown() const { return bool(m_list); }
    bool isThereMoreAnnoncesToLoad() const { return m_isThereMoreAnnoncesToLoad; }
    bool isScrollTriggerArmed() const { return m_scrollTriggerArmed; }
    int selectedIndex() const { return m_selectedIndex; }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int titleTextSize() const { return TitleTextSize[m_sizeClass]; }
    int iconWidth() const { return IconSize[m_sizeClass].width(); }
    int iconHeight() const { return IconSize[m_sizeClass].height(); }
    int refreshDistance() const { return PullToRefresh::Distance[m_sizeClass]; }

    /// The list scrolled; the rows at the top and at the bottom of the viewport, -1 where no
    /// row object is drawn.
    Q_INVOKABLE void listScrolled(int firstRowInView, int lastRowInView);
    /// A tap anywhere on the screen.
    Q_INVOKABLE void tapped();
    /// The finger left the list `distance` past its top: from refreshDistance on, the list
    /// shows its loading state and REFRESH asks for its first page again.
    Q_INVOKABLE void pulledDown(qreal distance);
    /// The user chose the row at `index`; the loading row is no choice.
    Q_INVOKABLE void selectRow(int index);
    /// No row is shown chosen, as when the screen shows again after the chosen ad.
    void clearSelection();

    qreal rowHeight() const;
    /// A row was drawn `height` high.
    Q_INVOKABLE void rowMeasured(qreal height);

    bool isBesideDetails() const { return m_besideDetails; }
    /// Where the details no longer fit beside the list, the ones shown go.
    void setBesideDetails(bool beside);
    QVariantList shownDetails() const { return m_shownDetails; }
    /// Shows `data`'s ad beside the list.
    void showDetails(const ScreenData &data);

Q_SIGNALS:
    /// LOAD_NEXT, RETRY and REFRESH, for the mediator.
    void annoncesEvent(const AnnoncesEvent &event);
    /// A row was chosen; emitted on every choice, also of the row already selected.
    void rowSelected(int index);
    void toastRequested(const QString &text);
    void annoncesListChanged();
    void messagesStateChanged();
    void selectedIndexChanged();
    void sizeClassChanged();
    void rowHeightChanged();
    void besideDetailsChanged();
    void shownDetailsChanged();

private:
    void showList(const std::shared_ptr<AnnonceList> &list);
    void removeList();
    void setMessagesState(const QString &state);
    void setSelectedIndex(int index);
    void raise(const QString &type);

    std::shared_ptr<AnnonceList> m_list;
    QString m_messagesState;
    bool m_isThereMoreAnnoncesToLoad = false;
    bool m_scrollTriggerArmed = false;
    int m_selectedIndex = -1;
    SizeClass m_sizeClass = SizeClass::Dpi240;
    ListRowHeight m_rowHeight;
    bool m_besideDetails = false;
    QVariantList m_shownDetails;
};
