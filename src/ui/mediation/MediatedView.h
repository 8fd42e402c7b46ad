#pragma once

#include <QPointer>
#include <QQuickItem>

class MediatorMap;

/// Base of every view that has a mediator. The view reports itself to its window's mediator
/// map while it is on the display: in a window and visible. A screen covered by another one
/// on the stack stays in the window but hidden, so its mediator goes and a new one
/// registers when it shows again; a covered screen never answers the signals of the screen
/// on top, and coming back reads the models afresh.
class MediatedView : public QQuickItem
{
    Q_OBJECT

public:
    explicit MediatedView(QQuickItem *parent = nullptr);
    ~MediatedView() override;

    /// Follows at once the changes that the views under `root` wait to follow from the event
    /// loop: at start-up, so that the first frame already shows what their mediators load.
    static void settleAll(QObject *root);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Followed from the event loop: never from inside a handler of the mediator that goes,
    // and a hide and show within one turn change nothing.
    void scheduleUpdate();
    /// Follows a change scheduled and not yet followed (settleAll may have come first).
    void updateIfPending();
    void updateRegistration();

    QPointer<MediatorMap> m_map;
    bool m_updatePending = false;
};
