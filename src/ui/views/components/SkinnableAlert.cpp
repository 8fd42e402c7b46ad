/*
 * Runs a dialog drawn by a QML popup: it holds the text, buttons and geometry, while the skin
 * reads them through its `alert` property. open creates the popup and keeps it centred as the
 * parent item or the content changes size. The first accepted press ends the dialog: it emits
 * closed, closes the popup and schedules the alert's own deletion, so the alert must live on the
 * heap and not be used afterwards.
 */
#include "ui/views/components/SkinnableAlert.h"

#include "core/utils/AnnonceUtils.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int buttonTextSizeFor(const AnnonceUtils &utils)
{
    if (utils.getDeviceType() == "tablet"_L1)
        return SkinnableAlert::TabletButtonTextSize;
    return AnnonceUtils::GlobalTextSize[utils.sizeClass()];
}

} // namespace

SkinnableAlert::SkinnableAlert(const AnnonceUtils &utils, const QString &versionText,
                               const Labels &labels, QObject *parent)
    : QObject(parent),
      m_ios(versionText.toUpper().contains("IOS"_L1)), m_allButtons{{OK, labels.okLabel},
                                                                    {YES, labels.yesLabel},
                                                                    {NO, labels.noLabel},
                                                                    {CANCEL, labels.cancelLabel}},
      m_barHeight(labels.buttonHeight), m_buttonTextSize(buttonTextSizeFor(utils)),
      m_textSize(TextSize[utils.sizeClass()])
{
}

SkinnableAlert::~SkinnableAlert()
{
    // The skin goes first, so that its bindings never see the dialog half destroyed.
    delete m_popup;
}

void SkinnableAlert::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void SkinnableAlert::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void SkinnableAlert::setButtonFlags(quint32 flags)
{
    // Flags that name no button are ignored, so the dialog keeps the buttons it had.
    if (!(flags & ANY_BUTTON) || flags == m_buttonFlags)
        return;
    m_buttonFlags = flags;
    Q_EMIT buttonFlagsChanged();
}

void SkinnableAlert::setModal(bool modal)
{
    if (modal == m_modal)
        return;
    m_modal = modal;
    Q_EMIT modalChanged();
}

QList<SkinnableAlert::Button> SkinnableAlert::buttons() const
{
    QList<Button> shown;
    for (const Button &button : m_allButtons) {
        if (!(m_buttonFlags & button.flag))
            continue;
        // Prepending reverses the order on iOS: Yes and No appear as No, Yes there, and as Yes, No
        // elsewhere.
        if (m_ios)
            shown.prepend(button);
        else
            shown.append(button);
    }
    return shown;
}

QVariantList SkinnableAlert::buttonModel() const
{
    QVariantList model;
    for (const Button &button : buttons())
        model.append(QVariantMap{{u"flag"_s, button.flag}, {u"label"_s, button.label}});
    return model;
}

bool SkinnableAlert::open(QQmlComponent &skin, QQuickItem *parentItem)
{
    m_parentItem = parentItem;
    // Passed as initial properties so that the skin's bindings find the alert and the parent when
    // first evaluated.
    m_popup = skin.createWithInitialProperties(
        {{u"alert"_s, QVariant::fromValue(this)}, {u"parent"_s, QVariant::fromValue(parentItem)}});
    // Creation gives null when the component has errors; nothing is connected then, and the alert
    // stays with the caller.
    if (!m_popup)
        return false;
    m_popup->setParent(this);
    connect(parentItem, &QQuickItem::widthChanged, this, &SkinnableAlert::centre);
    connect(parentItem, &QQuickItem::heightChanged, this, &SkinnableAlert::centre);
    // The popup is known here only as a QObject, so its height is followed by property name;
    // centre has to remain a slot for this to connect.
    QQmlProperty(m_popup, u"implicitHeight"_s).connectNotifySignal(this, SLOT(centre()));
    // Placed before opening, so the popup does not first appear elsewhere.
    centre();
    QMetaObject::invokeMethod(m_popup, "open");
    return true;
}

QQuickItem *SkinnableAlert::popupItem() const
{
    // The popup's own item is not a property; its content item sits directly in it.
    const auto *content =
        m_popup ? m_popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

void SkinnableAlert::centre()
{
    if (!m_parentItem)
        return;
    const qreal contentHeight = m_popup ? m_popup->property("implicitHeight").toReal() : 0;
    const qreal width = std::max(MinimumWidth, PreferredWidth);
    const qreal height = std::max(MinimumHeight, contentHeight);
    // Rounding keeps the dialog on whole units: 300 wide in a parent 401 wide, it starts at 51
    // instead of 50.5.
    const QRectF geometry(std::round((m_parentItem->width() - width) / 2),
                          std::round((m_parentItem->height() - height) / 2), width, height);
    if (geometry == m_geometry)
        return;
    m_geometry = geometry;
    Q_EMIT geometryChanged();
}

void SkinnableAlert::press(quint32 flag)
{
    // The flag has to equal one shown button exactly; a hidden button or a combination such as YES
    // and NO together is ignored.
    const bool shown = std::ranges::any_of(
        buttons(), [flag](const Button &button) { return button.flag == flag; });
    if (m_closed || !shown)
        return;
    // Set before the signal, so a second tap during the closing, or a press from a closed handler,
    // does nothing.
    m_closed = true;
    Q_EMIT closed(flag);
    if (m_popup)
        QMetaObject::invokeMethod(m_popup, "close");
    // Deletion waits for the event loop, because the popup's QML may still be running the handler
    // that called press.
    deleteLater();
}
