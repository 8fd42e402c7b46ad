#pragma once

#include "utils/SizeClass.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The messages panel that takes a list's place: "loading" (initial) while the first page
/// is on its way, "noAnnonces" when there is nothing to show, "noInternet" when the request
/// failed and a tap retries. The state is the item's own `state`; the QML file draws it.
class AnnoncesContentsMessages : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncesContentsMessagesBase)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY textSizeChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY textSizeChanged)
    Q_PROPERTY(QString loadingLabel READ loadingLabel CONSTANT)
    Q_PROPERTY(QString noAnnoncesLabel READ noAnnoncesLabel CONSTANT)
    Q_PROPERTY(QString noInternetLabel READ noInternetLabel CONSTANT)
    Q_PROPERTY(QString ressayerLabel READ ressayerLabel CONSTANT)

public:
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString NO_ANNONCES = QStringLiteral("noAnnonces");
    static inline const QString NO_INTERNET = QStringLiteral("noInternet");

    static constexpr BySizeClass<int> TextSize{40, 25, 10, 20, 25};

    explicit AnnoncesContentsMessages(QQuickItem *parent = nullptr);

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int textSize() const { return TextSize[m_sizeClass]; }

    static QString loadingLabel();
    static QString noAnnoncesLabel();
    static QString noInternetLabel();
    static QString ressayerLabel();

Q_SIGNALS:
    void textSizeChanged();

private:
    SizeClass m_sizeClass = SizeClass::Dpi240;
};
