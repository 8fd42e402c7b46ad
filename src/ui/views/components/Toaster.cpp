/*
 * Runs queued notices one at a time through a small state machine: empty, "normal", "closed", then
 * empty again. `show` starts it only from the empty state; after that the two timers drive it, and
 * the end of each fade takes the next text. With 2000 ms shown and 300 ms fading, a second notice
 * asked for at once appears after about 2300 ms.
 */
#include "ui/views/components/Toaster.h"

#include "core/utils/AnnonceUtils.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

Toaster::Toaster(QQmlEngine &engine, const AnnonceUtils &utils, QObject *parent)
    : QObject(parent), m_engine(engine), m_utils(utils)
{
    m_displayTimer.setSingleShot(true);
    m_displayTimer.setInterval(Duration);
    connect(&m_displayTimer, &QTimer::timeout, this, &Toaster::onDisplayTimeout);
    m_fadeTimer.setSingleShot(true);
    m_fadeTimer.setInterval(FadeDuration);
    connect(&m_fadeTimer, &QTimer::timeout, this, &Toaster::onFadeTimeout);
}

Toaster::~Toaster()
{
    // The skin goes first, so that its bindings never see the toaster half destroyed.
    delete m_item;
}

void Toaster::show(const QString &text)
{
    m_queue.enqueue(text);
    if (!isShowing())
        showNext();
}

void Toaster::onDisplayTimeout()
{
    m_displayTimer.stop();
    // These slots are public, so the state is checked: a call outside its phase changes nothing.
    if (m_state != "normal"_L1)
        return;
    setState(u"closed"_s);
    m_fadeTimer.start();
}

void Toaster::onFadeTimeout()
{
    m_fadeTimer.stop();
    if (m_state != "closed"_L1)
        return;
    // The old skin leaves before `showNext` changes the text it is bound to.
    delete m_item;
    setState(QString());
    if (!m_queue.isEmpty())
        showNext();
}

void Toaster::showNext()
{
    m_text = m_queue.dequeue();
    Q_EMIT textChanged();
    // The size class of the moment the toast comes on the display.
    const qreal textSize = TextSize[m_utils.sizeClass()];
    if (textSize != m_textSize) {
        m_textSize = textSize;
        Q_EMIT textSizeChanged();
    }
    setState(u"normal"_s);
    if (m_parentItem) {
        // The component is created on first use and serves later toasts.
        if (!m_skin)
            m_skin = new QQmlComponent(&m_engine, SkinUrl, QQmlComponent::PreferSynchronous, this);
        // Placed under its parent before its bindings run: it anchors to the parent's bottom.
        if (QObject *object = m_skin->beginCreate(m_engine.rootContext())) {
            object->setParent(this);
            m_skin->setInitialProperties(object, {{u"toaster"_s, QVariant::fromValue(this)}});
            m_item = qobject_cast<QQuickItem *>(object);
            if (m_item)
                m_item->setParentItem(m_parentItem);
            m_skin->completeCreate();
        }
    }
    // Started even when no skin was built, so the queue still moves on.
    m_displayTimer.start();
}

void Toaster::setState(const QString &state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}
