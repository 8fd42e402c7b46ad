#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// One picture of an ad, shown from the address its list row carries (the services layer
/// chooses between the stored copy and the network). It knows when the QML Image has
/// displayed the picture.
class AnnoncePictureRenderer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncePictureRendererBase)
    /// What the QML Image shows; empty until the picture is there.
    Q_PROPERTY(
        QUrl pictureSource READ pictureSource WRITE setPictureSource NOTIFY pictureSourceChanged)
    /// Set once the QML Image has displayed the picture.
    Q_PROPERTY(bool isImgLoaded READ isImgLoaded NOTIFY isImgLoadedChanged)

public:
    using QQuickItem::QQuickItem;

    QUrl pictureSource() const { return m_source; }
    /// Shows `source`; a new address is not displayed yet.
    void setPictureSource(const QUrl &source);
    bool isImgLoaded() const { return m_isImgLoaded; }

    /// The QML Image has displayed the picture.
    Q_INVOKABLE void pictureDisplayed();

Q_SIGNALS:
    void pictureSourceChanged();
    void isImgLoadedChanged();

protected:
    virtual void imageLoaded() {}

private:
    QUrl m_source;
    bool m_isImgLoaded = false;
};
