#pragma once

#include "models/AnnonceList.h"

#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

/// The good-deals carousel: one card fills the view and the list scrolls sideways a whole
/// card at a time. Once shown it moves on by itself every 3 s, from the last card back to
/// the first, each move taking 0.5 s; it holds on a card whose picture is not displayed yet
/// until that picture is, and while a finger is on it, resuming 3 s after the finger left.
///
/// The QML file draws the list, reports its scroll position and the finger, and plays the
/// move this class asks for; every rule is here. The timers' handlers are public slots.
class ScrollingBonneAnnonces : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollingBonneAnnoncesBase)
    /// The good deals shown, the model's own list object; null until refresh.
    Q_PROPERTY(QAbstractItemModel *annoncesList READ annoncesList NOTIFY annoncesListChanged)
    /// The list's horizontal scroll position, reported by the QML file.
    Q_PROPERTY(qreal scrollPosition READ scrollPosition WRITE setScrollPosition NOTIFY
                   scrollPositionChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY scrollPositionChanged)
    /// Page snapping of the list: off during an automatic move.
    Q_PROPERTY(bool snapping READ snapping NOTIFY snappingChanged)
    /// An automatic move is to be played, to `moveTarget` over `moveDuration` ms.
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(qreal moveTarget READ moveTarget NOTIFY movingChanged)
    Q_PROPERTY(int moveDuration READ moveDuration CONSTANT)
    /// False while a finger is on the carousel.
    Q_PROPERTY(bool canAutoScroll READ canAutoScroll NOTIFY canAutoScrollChanged)

public:
    static constexpr int AutoScrollIntervalMs = 3000;
    static constexpr int ResumeDelayMs = 3000;
    static constexpr int MoveDurationMs = 500;

    explicit ScrollingBonneAnnonces(QQuickItem *parent = nullptr);

    /// Shows the good deals and starts the auto-scroll.
    void refresh(const std::shared_ptr<AnnonceList> &list);

    QAbstractItemModel *annoncesList() const { return m_list.get(); }
    AnnoncePtr annonceAt(int index) const;

    qreal scrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(qreal position);
    /// The card in view: the scroll position over the view's width, rounded down.
    int currentIndex() const;
    bool snapping() const { return m_snapping; }
    bool isMoving() const { return m_moving; }
    qreal moveTarget() const { return m_moveTarget; }
    int moveDuration() const { return MoveDurationMs; }
    bool canAutoScroll() const { return m_canAutoScroll; }

    const QTimer &autoScrollTimer() const { return m_autoScrollTimer; }
    const QTimer &resumeTimer() const { return m_resumeTimer; }

    /// The finger touches the list / leaves it.
    Q_INVOKABLE void fingerDown();
    Q_INVOKABLE void fingerUp();
    /// The move asked for has been played to its end.
    Q_INVOKABLE void moveFinished();
    /// The user chose the card at `index`.
    Q_INVOKABLE void selectCard(int index);
    /// The card at `index` displays its picture; the carousel moves on once the card it
    /// holds on does.
    Q_INVOKABLE void pictureShown(int index);
    bool isPictureShown(int index) const { return m_shown.contains(index); }

public Q_SLOTS:
    /// The auto-scroll timer's handler: the next card, or hold on this one.
    void autoScrollTick();
    /// The resume timer's handler: the auto-scroll starts its period again.
    void resumeAutoScroll();

Q_SIGNALS:
    /// A good deal was chosen, the same one again too.
    void annonceSelected(int index);
    /// The view was resized: the list is to be put at `position` to keep its card in view.
    void positionRequested(qreal position);
    void annoncesListChanged();
    void scrollPositionChanged();
    void snappingChanged();
    void movingChanged();
    void canAutoScrollChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /// A carousel covered by another screen stops moving; the refresh of its panel's next
    /// mediator starts it again.
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void setSnapping(bool snapping);
    void setMoving(bool moving, qreal target);
    void setCanAutoScroll(bool can);

    std::shared_ptr<AnnonceList> m_list;
    /// The cards of this list that have displayed their picture, by index.
    QSet<int> m_shown;
    QTimer m_autoScrollTimer;
    QTimer m_resumeTimer;
    qreal m_scrollPosition = 0;
    qreal m_moveTarget = 0;
    bool m_snapping = true;
    bool m_moving = false;
    bool m_canAutoScroll = true;
    /// The card whose picture the carousel holds for, -1 when none.
    int m_heldOn = -1;
};
