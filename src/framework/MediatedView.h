#pragma once

#include <QPointer>
#include <QQuickItem>

class MediatorMap;

/// Base of every view that has a mediator: reports itself to the window's mediator map
/// when it comes on the display and when it leaves it.
class MediatedView : public QQuickItem
{
    Q_OBJECT

public:
    explicit MediatedView(QQuickItem *parent = nullptr);
    ~MediatedView() override;

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Waits for completion so that the mediator sees the view's screen data.
    void attach(QQuickWindow *window);

    QPointer<MediatorMap> m_map;
};
