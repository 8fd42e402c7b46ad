#pragma once

#include "views/components/AutoMarque.h"
#include "views/renderers/StoredPictureRenderer.h"

#include <QPointer>

/// One tile of the brand grid: the brand's logo, from the brands folder or downloaded (the
/// "/marques/1080/" variant on screens 1080 pixels wide or more) and stored there first.
class MarqueCellRenderer : public StoredPictureRenderer
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MarqueCellRendererBase)
    /// The grid whose brand at `index` this tile shows.
    Q_PROPERTY(AutoMarque *grid READ grid WRITE setGrid NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)

public:
    using StoredPictureRenderer::StoredPictureRenderer;

    AutoMarque *grid() const { return m_grid; }
    void setGrid(AutoMarque *grid);
    int index() const { return m_index; }
    void setIndex(int index);

    /// A tap on the tile chooses its brand.
    Q_INVOKABLE void choose();

Q_SIGNALS:
    void changed();

private:
    void showLogo();

    QPointer<AutoMarque> m_grid;
    int m_index = -1;
};
