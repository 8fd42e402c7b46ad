/*
 * Shows a list panel's loading, empty or failure message, building the drawing as late as
 * possible. State changes, a new component, item completion and the wait timer all lead to
 * makeMessagesBeforeShown, which asks for a polish once a message is due, and updatePolish then
 * creates the child item. Separately, changes of size class, font, scale or width lead to fitText,
 * which picks a text size that keeps words whole.
 */
#include "ui/views/components/AnnoncesContentsMessages.h"

#include "ui/quick/ChildItem.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

AnnoncesContentsMessages::AnnoncesContentsMessages(QQuickItem *parent) : QQuickItem(parent)
{
    // Applied once the QML file's states exist.
    setState(LOADING);
    connect(this, &QQuickItem::stateChanged, this,
            &AnnoncesContentsMessages::makeMessagesBeforeShown);
    m_loadingWait.setSingleShot(true);
    m_loadingWait.setInterval(LoadingShownAfterMs);
    connect(&m_loadingWait, &QTimer::timeout, this, &AnnoncesContentsMessages::loadingWaited);
}

void AnnoncesContentsMessages::setMessages(QQmlComponent *messages)
{
    // The exchange stores the new component and compares the old one in a single step. Once a
    // drawing has been made, a later component does not replace it, as m_messagesMade is never
    // reset.
    if (std::exchange(m_messages, messages) == messages)
        return;
    makeMessagesBeforeShown();
    Q_EMIT messagesChanged();
}

void AnnoncesContentsMessages::componentComplete()
{
    // The base call comes first: it marks the item complete, and until then
    // makeMessagesBeforeShown turns back. The call after it catches up on what was set during
    // creation.
    QQuickItem::componentComplete();
    makeMessagesBeforeShown();
}

void AnnoncesContentsMessages::loadingWaited()
{
    // Stays true from here on, so a later "loading" is drawn without a second wait.
    m_loadingWaited = true;
    makeMessagesBeforeShown();
}

void AnnoncesContentsMessages::makeMessagesBeforeShown()
{
    if (m_messagesMade || !m_messages || state().isEmpty() || !isComponentComplete())
        return;
    if (state() == LOADING && !m_loadingWaited) {
        // A running wait is not restarted, so the 400 ms count from the first request. Other
        // states skip the wait.
        if (!m_loadingWait.isActive())
            m_loadingWait.start();
        return;
    }
    // Made at the polish before the next frame, when the state may have gone empty.
    polish();
}

void AnnoncesContentsMessages::updatePolish()
{
    // The flag is set only if an item was created; after a failure the next trigger tries again.
    if (!m_messagesMade && m_messages && !state().isEmpty())
        m_messagesMade = makeChildItem(*m_messages, *this) != nullptr;
}

void AnnoncesContentsMessages::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        fitText();
}

void AnnoncesContentsMessages::setFontFamily(const QString &family)
{
    if (std::exchange(m_fontFamily, family) != family)
        fitText();
}

void AnnoncesContentsMessages::setTextScale(qreal scale)
{
    if (std::exchange(m_textScale, scale) != scale)
        fitText();
}

void AnnoncesContentsMessages::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        fitText();
}

void AnnoncesContentsMessages::fitText()
{
    // A panel not laid out yet keeps the class's size.
    const int scaled = qRound(TextSize[m_sizeClass] * m_textScale);
    // With a class size of 25 and a scale of 1.5, the search starts from 38. All labels are
    // measured together, so the size does not change with the state.
    const int size = width() > 0 ? fittedTextSize(scaled, textWidth(), m_fontFamily,
                                                  {loadingLabel(), noAnnoncesLabel(),
                                                   noInternetLabel(), ressayerLabel()})
                                 : scaled;
    m_textSize = size;
    // Sent even when the size is unchanged, because textWidth, sizeClass, fontFamily and textScale
    // notify through the same signal.
    Q_EMIT textSizeChanged();
}

int AnnoncesContentsMessages::fittedTextSize(int size, qreal width, const QString &family,
                                             const QStringList &texts)
{
    QStringList words;
    for (const QString &text : texts)
        words += text.split(u' ', Qt::SkipEmptyParts);
    QFont font(family);
    // Steps down a pixel at a time and ends at 1 even if a word is still too wide; with no words,
    // the first size is kept.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (std::ranges::all_of(words, [&](const QString &word) {
                return metrics.horizontalAdvance(word) <= width;
            }))
            break;
    }
    return size;
}

QString AnnoncesContentsMessages::loadingLabel()
{
    return u"Chargement en cours..."_s;
}

QString AnnoncesContentsMessages::noAnnoncesLabel()
{
    return u"Aucune annonce à afficher"_s;
}

QString AnnoncesContentsMessages::noInternetLabel()
{
    return u"Impossible de joindre le serveur, vérifiez votre connexion Internet"_s;
}

QString AnnoncesContentsMessages::ressayerLabel()
{
    return u"Touchez l'écran pour réessayer"_s;
}
