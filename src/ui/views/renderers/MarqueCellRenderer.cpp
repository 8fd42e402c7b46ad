/*
 * Feeds the brand tile: either setter, when its value really changes, announces the change and
 * asks the base class to show the logo of the brand at that index.
 */
#include "views/renderers/MarqueCellRenderer.h"

using namespace Qt::StringLiterals;

void MarqueCellRenderer::setGrid(AutoMarque *grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    Q_EMIT changed();
    showLogo();
}

void MarqueCellRenderer::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
    showLogo();
}

void MarqueCellRenderer::choose()
{
    if (m_grid)
        m_grid->selectMarque(m_index);
}

void MarqueCellRenderer::showLogo()
{
    const MarquePtr marque = m_grid ? m_grid->marqueAt(m_index) : nullptr;
    // The two properties are set one at a time, so the first call may find no brand yet.
    if (!marque)
        return;
    showStoredPicture(
        m_grid->pictures(), AnnonceUtils::PictureFolder::AutoMarques, marque->file_logo,
        AnnonceUtils::logoDownloadUrl(marque->file_logo, m_grid->highResolutionLogos()));
}
