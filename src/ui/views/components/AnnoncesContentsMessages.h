#pragma once

#include "core/utils/SizeClass.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

/// The messages panel that takes a list's place: "loading" (initial) while the first page
/// is on its way, "noAnnonces" when there is nothing to show, "noInternet" when the request
/// failed and a tap retries. The state is the item's own `state`; the QML file draws it.
/// The drawing, `messages`, is made only before a frame that shows a message, and the first
/// loading message only once the load has lasted `LoadingShownAfterMs`: a load that ends
/// sooner, as the home's on a second start, shows no message that flashes, and makes none.
class AnnoncesContentsMessages : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncesContentsMessagesBase)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY textSizeChanged)
    /// The typeface the messages are drawn in (AppTheme.fontFamily).
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY textSizeChanged)
    /// The user's text scale (AppTheme.textScale).
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textSizeChanged)
    /// The size class's text size at the text scale, smaller where the panel is too narrow
    /// for a word.
    Q_PROPERTY(int textSize READ textSize NOTIFY textSizeChanged)
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY textSizeChanged)
    Q_PROPERTY(QString loadingLabel READ loadingLabel CONSTANT)
    Q_PROPERTY(QString noAnnoncesLabel READ noAnnoncesLabel CONSTANT)
    Q_PROPERTY(QString noInternetLabel READ noInternetLabel CONSTANT)
    Q_PROPERTY(QString ressayerLabel READ ressayerLabel CONSTANT)
    /// The messages' items, centred on the panel.
    Q_PROPERTY(QQmlComponent *messages READ messages WRITE setMessages NOTIFY messagesChanged)

public:
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString NO_ANNONCES = QStringLiteral("noAnnonces");
    static inline const QString NO_INTERNET = QStringLiteral("noInternet");

    static constexpr BySizeClass<int> TextSize{40, 25, 10, 20, 25};
    /// The share of the panel's width the messages take.
    static constexpr qreal TextWidthShare = 0.9;
    static constexpr int LoadingShownAfterMs = 400;

    /// The largest size up to `size` at which every word of `texts` fits `width` in the
    /// typeface `family`: a message wraps between words, never inside one.
    static int fittedTextSize(int size, qreal width, const QString &family,
                              const QStringList &texts);

    explicit AnnoncesContentsMessages(QQuickItem *parent = nullptr);

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    int textSize() const { return m_textSize; }
    qreal textWidth() const { return width() * TextWidthShare; }
    QQmlComponent *messages() const { return m_messages; }
    void setMessages(QQmlComponent *messages);
    const QTimer &loadingWait() const { return m_loadingWait; }

    static QString loadingLabel();
    static QString noAnnoncesLabel();
    static QString noInternetLabel();
    static QString ressayerLabel();

public Q_SLOTS:
    /// The first load has lasted long enough to say so.
    void loadingWaited();

Q_SIGNALS:
    void textSizeChanged();
    void messagesChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;
    void updatePolish() override;

private:
    void fitText();
    void makeMessagesBeforeShown();

    SizeClass m_sizeClass = SizeClass::Dpi240;
    QString m_fontFamily;
    qreal m_textScale = 1;
    int m_textSize = TextSize[SizeClass::Dpi240];
    QQmlComponent *m_messages = nullptr;
    bool m_messagesMade = false;
    QTimer m_loadingWait;
    bool m_loadingWaited = false;
};
