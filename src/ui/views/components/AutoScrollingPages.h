#pragma once

#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

/// A row of whole-width pages that moves on by itself: every 3 s to the next page, from the
/// last back to the first, each move taking 0.5 s. It holds on a page whose picture is not
/// displayed yet until that picture is, and while a finger is on it, resuming 3 s after the
/// finger left. The pages beside the one in view are made ahead, so that their pictures are
/// ready when they come in view, but only once a frame has shown a page's picture: until
/// then the page in view reads its picture alone. Subclasses hold the pages and say how many
/// there are.
///
/// The QML file draws the list, reports its scroll position and the finger, and plays the
/// move this class asks for; every rule is here. The timers' handlers are public slots.
class AutoScrollingPages : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AutoScrollingPagesBase)
    QML_UNCREATABLE("A carousel is a subclass of it")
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
    /// False while a finger is on the list.
    Q_PROPERTY(bool canAutoScroll READ canAutoScroll NOTIFY canAutoScrollChanged)
    /// The list makes the pages beside the one in view ahead of time, and their pictures
    /// are read.
    Q_PROPERTY(bool neighboursMade READ neighboursMade NOTIFY neighboursMadeChanged)

public:
    static constexpr int AutoScrollIntervalMs = 3000;
    static constexpr int ResumeDelayMs = 3000;
    static constexpr int MoveDurationMs = 500;

    explicit AutoScrollingPages(QQuickItem *parent = nullptr);

    qreal scrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(qreal position);
    /// The page in view: the scroll position over the view's width, rounded down.
    int currentIndex() const;
    bool snapping() const { return m_snapping; }
    bool isMoving() const { return m_moving; }
    qreal moveTarget() const { return m_moveTarget; }
    int moveDuration() const { return MoveDurationMs; }
    bool canAutoScroll() const { return m_canAutoScroll; }
    bool neighboursMade() const { return m_neighboursMade; }

    const QTimer &autoScrollTimer() const { return m_autoScrollTimer; }
    const QTimer &resumeTimer() const { return m_resumeTimer; }

    /// The finger touches the list / leaves it.
    Q_INVOKABLE void fingerDown();
    Q_INVOKABLE void fingerUp();
    /// The move asked for has been played to its end.
    Q_INVOKABLE void moveFinished();
    /// The page at `index` displays its picture; the list moves on once the page it holds
    /// on does.
    Q_INVOKABLE void pictureShown(int index);
    bool isPictureShown(int index) const { return m_shown.contains(index); }

public Q_SLOTS:
    /// The auto-scroll timer's handler: the next page, or hold on this one.
    void autoScrollTick();
    /// The resume timer's handler: the auto-scroll starts its period again.
    void resumeAutoScroll();

Q_SIGNALS:
    /// The view was resized: the list is to be put at `position` to keep its page in view.
    void positionRequested(qreal position);
    void scrollPositionChanged();
    void snappingChanged();
    void movingChanged();
    void canAutoScrollChanged();
    void neighboursMadeChanged();

protected:
    virtual int pageCount() const = 0;

    /// Starts the movement; for a new list, no page's picture is known to be displayed.
    void restart(bool newList);

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /// Covered or removed, the list stops moving; the next refresh starts it again.
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void stop();
    void makeNeighboursOnceShown();
    void setSnapping(bool snapping);
    void setMoving(bool moving, qreal target);
    void setCanAutoScroll(bool can);

    QTimer m_autoScrollTimer;
    QTimer m_resumeTimer;
    qreal m_scrollPosition = 0;
    qreal m_moveTarget = 0;
    bool m_snapping = true;
    bool m_moving = false;
    bool m_canAutoScroll = true;
    bool m_neighboursMade = false;
    bool m_neighboursAwaitFrame = false;
    /// The page whose picture the list holds for, -1 when none.
    int m_heldOn = -1;
    /// The pages of this list that have displayed their picture, by index.
    QSet<int> m_shown;
};
