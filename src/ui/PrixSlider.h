#pragma once

#include "core/utils/SizeClass.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The search form's price range in dirhams: a track with two thumbs, a lower and an
/// upper bar that reach to their thumbs, and a line of texts above: the "min" caption and
/// the lower value at the left, the upper value and the "max" caption at the right. The
/// lower knob hangs left of its thumb's position and the upper one right of it, so the track
/// is inset by a knob's width on each side and both knobs stay inside the slider's width.
///
/// The values are the truth: the thumbs stand where their values put them on the track of
/// the current width, so a new width (a rotation) moves them and changes no value. Written
/// values are clamped into the range; drags and keys also keep the thumbs apart.
///
/// Every position, value, size and text is worked out here; the QML file draws the parts
/// where these properties put them and reports presses, pointer moves and keys.
class PrixSlider : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PrixSliderBase)
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(QString minText READ minText NOTIFY minChanged)
    Q_PROPERTY(QString maxText READ maxText NOTIFY maxChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass); read when first shown.
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(qreal lowerPosition READ lowerPosition NOTIFY minChanged)
    Q_PROPERTY(qreal upperPosition READ upperPosition NOTIFY maxChanged)
    Q_PROPERTY(qreal minBarWidth READ minBarWidth NOTIFY minChanged)
    Q_PROPERTY(qreal maxBarWidth READ maxBarWidth NOTIFY maxChanged)
    /// Where the track starts: the lower knob's room.
    Q_PROPERTY(qreal innerX READ innerX NOTIFY layoutChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY layoutChanged)
    /// The user's text scale (AppTheme.textScale): the line of texts grows with it.
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackY READ trackY NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackWidth READ trackWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackHeight READ trackHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbY READ thumbY NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbWidth READ thumbWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbHeight READ thumbHeight NOTIFY layoutChanged)

public:
    enum Thumb
    {
        Lower,
        Upper
    };
    Q_ENUM(Thumb)

    static constexpr double Range = 500000;
    static constexpr double Step = 5000;
    /// Drags never bring the thumbs closer than this, in pixels.
    static constexpr qreal MinGap = 5;

    /// The artwork as drawn, before the size class changes it (the dpi240 look).
    struct Drawn
    {
        static constexpr int TextSize = 18;
        static constexpr qreal TrackHeight = 10;
        static constexpr qreal ThumbWidth = 30;
        static constexpr qreal ThumbHeight = 40;
    };

    /// How one size class changes the drawn artwork.
    struct Look
    {
        int textSize; ///< 0: as drawn
        qreal thumbsWider;
        qreal thumbsTaller;
        qreal trackTaller;
    };
    static constexpr BySizeClass<Look> Looks{
        {35, 20, 40, 20}, {27, 20, 40, 0}, {13, -10, -20, 0}, {0, 0, 0, 0}, {23, 20, 40, 0}};

    explicit PrixSlider(QQuickItem *parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    /// Places the lower thumb, its bar and its text at `value`, clamped into the range; a
    /// value that is not a number is ignored.
    void setMin(double value);
    void setMax(double value);
    /// Both values at once, as a saved budget gives them: clamped, and ordered so that the
    /// lower one is never above the upper one.
    void setRange(double min, double max);
    QString minText() const { return valueText(m_min); }
    QString maxText() const { return valueText(m_max); }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);

    /// The size-class layout and the whole range; done once, when first shown (or before,
    /// by the screen).
    void layOut();

    /// The value of a thumb at `position` on a track `trackWidth` wide, in steps.
    static double valueAt(qreal position, qreal trackWidth);
    /// "125 000 DH": digits grouped by three from the right, with no-break spaces so that a
    /// price never breaks across lines.
    static QString valueText(double value);

    /// Pointer input, `x` in the slider's own coordinates. The thumb keeps the distance to
    /// the pointer it had when pressed.
    Q_INVOKABLE void pressThumb(PrixSlider::Thumb thumb, qreal x);
    Q_INVOKABLE void movePointer(qreal x);
    Q_INVOKABLE void releasePointer();
    /// Moves a thumb by `steps` steps from the keyboard or a screen reader, within the
    /// limits of a drag. False when the move is refused.
    Q_INVOKABLE bool stepThumb(PrixSlider::Thumb thumb, int steps);

    bool isListening(Thumb thumb) const
    {
        return thumb == Lower ? m_lowerListening : m_upperListening;
    }
    qreal lowerPosition() const { return m_lowerPosition; }
    qreal upperPosition() const { return m_upperPosition; }
    qreal minBarWidth() const { return m_lowerPosition; }
    qreal maxBarWidth() const { return m_upperPosition; }
    qreal innerX() const { return m_thumbWidth; }
    int textSize() const { return m_textSize; }
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    qreal trackY() const;
    qreal trackWidth() const;
    qreal trackHeight() const { return m_trackHeight; }
    qreal thumbY() const;
    qreal thumbWidth() const { return m_thumbWidth; }
    qreal thumbHeight() const { return m_thumbHeight; }

Q_SIGNALS:
    void minChanged();
    void maxChanged();
    void sizeClassChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void layOutWhenShown();
    qreal positionOf(double value) const;
    /// The position a drag or a key may give `thumb`, pulled back within the track and off
    /// the other thumb; none when the other thumb leaves no room.
    std::optional<qreal> allowedPosition(Thumb thumb, qreal position) const;
    void placeLower();
    void placeUpper();
    void updateHeight();

    SizeClass m_sizeClass = SizeClass::Dpi240;
    bool m_laidOut = false;
    double m_min = 0;
    double m_max = 0;
    int m_textSize = Drawn::TextSize;
    qreal m_textScale = 1;
    qreal m_trackHeight = Drawn::TrackHeight;
    qreal m_thumbWidth = Drawn::ThumbWidth;
    qreal m_thumbHeight = Drawn::ThumbHeight;
    qreal m_lowerPosition = 0;
    qreal m_upperPosition = 0;
    bool m_lowerListening = false;
    bool m_upperListening = false;
    /// The thumb that follows the pointer, if any, and how far right of it the pointer is.
    std::optional<Thumb> m_dragged;
    qreal m_grip = 0;
};
