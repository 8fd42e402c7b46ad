#pragma once

#include "Catalogue.h"

#include <QByteArray>

/// Draws the catalogue's pictures with QPainter: a car for photos and thumbnails, a disc with
/// initials for logos, a card for models. Needs a QGuiApplication (for fonts).
class PictureRenderer
{
public:
    /// JPEG bytes, or PNG when the recipe asks for it.
    static QByteArray render(const PictureRecipe &recipe);
};
