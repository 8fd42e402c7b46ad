/*
 * Draws the picture a recipe asks for into memory and returns its encoded bytes. render() prepares
 * the image, picks a drawing by the recipe's kind, then encodes the result. Lengths are mostly
 * fractions of the picture's size, so a drawing keeps its proportions at different resolutions.
 * The helpers share one painter and leave their font, pen and brush set on it, so each sets what
 * it needs before drawing.
 */
#include "PictureRenderer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Darkens the band, then writes the caption in bold on its left and the detail in normal weight on
// its right, both in the same inset rectangle.
void drawCaption(QPainter &painter, const QRectF &band, const PictureRecipe &recipe)
{
    painter.fillRect(band, QColor(0, 0, 0, 150));
    QFont font = painter.font();
    // The text takes 36% of the band but at least 9 pixels: a 480-pixel-high picture has a band of
    // 76.8 and a 27-pixel font.
    font.setPixelSize(qMax(9, int(band.height() * 0.36)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF text = band.adjusted(band.height() * 0.3, 0, -band.height() * 0.3, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, recipe.caption);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, recipe.detail);
}

/// A side view of a car, placed and sized by `variant` so the pictures of one ad differ.
void drawCar(QPainter &painter, const QSizeF &size, const PictureRecipe &recipe)
{
    QLinearGradient sky(0, 0, 0, size.height());
    // Each variant turns the hue by 25 degrees and wraps at 360: variant 0 gives 200, variant 7
    // gives 15.
    sky.setColorAt(0, QColor::fromHsv((200 + recipe.variant * 25) % 360, 90, 235));
    // Two stops only 0.01 apart make the sky end in a sharp horizon instead of fading into the
    // road.
    sky.setColorAt(0.62, QColor(0xf4f1ea));
    sky.setColorAt(0.63, QColor(0x9a9a96));
    sky.setColorAt(1, QColor(0x6f6f6b));
    painter.fillRect(QRectF(QPointF(0, 0), size), sky);

    constexpr qreal scales[] = {1.0, 0.85, 1.1};
    // The car is drawn in units of which 110 span the picture at scale 1.0. Its body is 84 units
    // long, so it fills about 76% of the width, or 84% at scale 1.1. The variant must not be
    // negative, as it picks the array element.
    const qreal scale = scales[recipe.variant % 3] * size.width() / 110.0;
    painter.save();
    painter.translate(size.width() / 2, size.height() * (0.55 + 0.03 * (recipe.variant % 2)));
    painter.scale(scale, scale);
    // The origin is already at the car's middle, so odd variants are mirrored in place and face
    // left.
    if (recipe.variant % 2)
        painter.scale(-1, 1);

    QPainterPath body;
    body.moveTo(-42, 8);
    body.lineTo(-42, -2);
    body.quadTo(-40, -8, -30, -9);
    body.lineTo(-18, -10);
    body.lineTo(-8, -20);
    body.lineTo(14, -20);
    body.lineTo(25, -10);
    body.quadTo(40, -8, 42, -2);
    body.lineTo(42, 8);
    body.closeSubpath();
    painter.setPen(QPen(recipe.colour.darker(160), 0.8));
    painter.setBrush(recipe.colour);
    painter.drawPath(body);

    QPainterPath windows;
    windows.moveTo(-15, -10);
    windows.lineTo(-7, -18);
    windows.lineTo(2, -18);
    windows.lineTo(2, -10);
    windows.closeSubpath();
    windows.moveTo(4, -10);
    windows.lineTo(4, -18);
    windows.lineTo(13, -18);
    windows.lineTo(21, -10);
    windows.closeSubpath();
    painter.setBrush(QColor(0xaad4ee));
    painter.drawPath(windows);

    // Without this the wheels and the headlight would get the outline pen of the body.
    painter.setPen(Qt::NoPen);
    for (qreal x : {-26.0, 26.0}) {
        painter.setBrush(QColor(0x1c1c1c));
        painter.drawEllipse(QPointF(x, 8), 8, 8);
        painter.setBrush(QColor(0xb8b8b8));
        painter.drawEllipse(QPointF(x, 8), 3.5, 3.5);
    }
    painter.setBrush(QColor(0xffe9a0));
    painter.drawEllipse(QPointF(39, -3), 2, 1.5);
    // Brings back picture coordinates, which the caption drawn after the car relies on.
    painter.restore();
}

// Stacks a disc with initials over the full caption. The disc ends at 74% of the shorter side and
// its outline adds 1.5%, so it stays clear of the text starting at 76%.
void drawLogo(QPainter &painter, const QSizeF &size, const PictureRecipe &recipe)
{
    const qreal side = qMin(size.width(), size.height());
    const QRectF disc(side * 0.1, side * 0.04, side * 0.8, side * 0.7);
    painter.setPen(QPen(recipe.colour.darker(150), side * 0.03));
    painter.setBrush(recipe.colour);
    painter.drawEllipse(disc);

    // Blanks and hyphens both part words, and the empty parts between doubled ones add nothing.
    // Three words give three letters, of which the first two are drawn.
    QString initials;
    for (const QString &word : recipe.caption.split(QRegularExpression(u"[ -]"_s)))
        initials += word.left(1).toUpper();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(int(side * (initials.size() > 1 ? 0.28 : 0.36)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, initials.left(2));

    font.setPixelSize(int(side * 0.14));
    // Shrinks the name a pixel at a time until it fits 96% of the width, stopping at 6 pixels even
    // if it is still too wide.
    while (font.pixelSize() > 6 &&
           QFontMetricsF(font).horizontalAdvance(recipe.caption) > size.width() * 0.96)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor(0x303030));
    painter.drawText(QRectF(0, side * 0.76, size.width(), side * 0.22), Qt::AlignCenter,
                     recipe.caption);
}

void drawCard(QPainter &painter, const QSizeF &size, const QColor &colour, const QString &text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The inset of 2 pixels leaves a rim of the image's background around the card.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2), 12, 12);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(int(size.height() * 0.16));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

QByteArray PictureRenderer::render(const PictureRecipe &recipe)
{
    QImage image(recipe.size,
                 recipe.png ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first. JPEG has no transparency and
    // starts from white.
    image.fill(recipe.png ? Qt::transparent : Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF size = recipe.size;
        switch (recipe.kind) {
        case PictureRecipe::Kind::Photo:
        case PictureRecipe::Kind::Thumb:
            drawCar(painter, size, recipe);
            drawCaption(painter,
                        QRectF(0, size.height() * 0.84, size.width(), size.height() * 0.16),
                        recipe);
            break;
        case PictureRecipe::Kind::NoPhoto:
            drawCard(painter, size, QColor(0xb0b0b0), u"Pas de photo"_s);
            break;
        case PictureRecipe::Kind::Logo:
            drawLogo(painter, size, recipe);
            break;
        case PictureRecipe::Kind::ModeleCard:
            drawCard(painter, size, recipe.colour, recipe.caption);
            break;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG takes the default compression, JPEG quality 85. An empty recipe size makes a null image,
    // which is not written, so the returned array is empty.
    image.save(&buffer, recipe.png ? "PNG" : "JPEG", recipe.png ? -1 : 85);
    return bytes;
}
