#pragma once

#include "utils/SizeClass.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The search form's price range in dirhams: a track with two thumbs, a lower and an
/// upper bar that reach to their thumbs, a value text above each end and a caption at each
/// side of the track. The parts sit in an inner area 35 pixels from the slider's left edge.
///
/// Every position, value, size and text is worked out here; the QML file draws the parts
/// where these properties put them and reports presses, pointer moves and keys. Written
/// values are neither clamped nor kept apart; drags and keys are.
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
    Q_PROPERTY(qreal innerX READ innerX CONSTANT)
    Q_PROPERTY(qreal innerY READ innerY NOTIFY layoutChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal valueTextY READ valueTextY NOTIFY layoutChanged)
    Q_PROPERTY(qreal captionY READ captionY NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackY READ trackY NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackWidth READ trackWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal trackHeight READ trackHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbY READ thumbY NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbWidth READ thumbWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal thumbHeight READ thumbHeight NOTIFY layoutChanged)
    /// Where `maxLabel` starts and where `maxtxt` ends, in the inner area.
    Q_PROPERTY(qreal maxLabelX READ maxLabelX NOTIFY layoutChanged)
    Q_PROPERTY(qreal maxTextRight READ maxTextRight NOTIFY layoutChanged)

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
    static constexpr qreal InnerX = 35;

    /// The artwork as drawn, before the size class changes it (the dpi240 look), in the
    /// inner area's pixels. The upper thumb starts at the drawn track's end.
    struct Drawn
    {
        static constexpr int TextSize = 18;
        static constexpr qreal ValueTextY = 0;
        static constexpr qreal CaptionY = 0;
        static constexpr qreal TrackY = 34;
        static constexpr qreal TrackWidth = 370;
        static constexpr qreal TrackHeight = 10;
        static constexpr qreal ThumbY = 26;
        static constexpr qreal ThumbWidth = 30;
        static constexpr qreal ThumbHeight = 40;
        static constexpr qreal LowerThumbX = 0;
        static constexpr qreal UpperThumbX = 370;
    };

    /// How one size class changes the drawn artwork.
    struct Look
    {
        int textSize; ///< 0: as drawn
        qreal valueTextsDown;
        qreal captionsDown;
        qreal upperGripFactor;
        qreal upperGripAdd;
        qreal padding;
        qreal thumbsWider;
        qreal thumbsTaller;
        qreal thumbsDown;
        qreal trackTaller;
    };
    static constexpr BySizeClass<Look> Looks{{35, -20, -5, 2, -10, 140, 20, 40, 20, 20},
                                             {27, -10, -5, 2, -10, 140, 20, 40, 0, 0},
                                             {13, 10, 5, 1.5, 0, 90, -10, -20, 0, 0},
                                             {0, 0, 0, 1.5, 0, 110, 0, 0, 0, 0},
                                             {23, -10, -5, 2, -10, 120, 20, 40, 0, 0}};

    explicit PrixSlider(QQuickItem *parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    /// Places the lower thumb, its bar and its text at `value`.
    void setMin(double value);
    void setMax(double value);
    QString minText() const { return valueText(m_min); }
    QString maxText() const { return valueText(m_max); }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);

    /// The size-class layout; done once, when first shown (or before, by the screen).
    void layOut();
    /// Makes the slider `width` wide; the track takes what the side margin leaves.
    void setSliderWidth(qreal width);

    /// The value of a thumb at `position` on a track `trackWidth` wide, in steps.
    static double valueAt(qreal position, qreal trackWidth);
    /// "125 000 DH": digits grouped by three from the right.
    static QString valueText(double value);

    /// Pointer input, `x` in the slider's own coordinates.
    Q_INVOKABLE void pressThumb(PrixSlider::Thumb thumb);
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
    qreal minBarWidth() const { return m_minBarWidth; }
    qreal maxBarWidth() const { return m_maxBarWidth; }
    qreal minMarge() const { return m_minMarge; }
    qreal maxMarge() const { return m_maxMarge; }
    qreal padding() const { return m_padding; }
    qreal innerX() const { return InnerX; }
    qreal innerY() const;
    int textSize() const { return m_textSize; }
    qreal valueTextY() const { return m_valueTextY; }
    qreal captionY() const { return m_captionY; }
    qreal trackY() const { return m_trackY; }
    qreal trackWidth() const { return m_trackWidth; }
    qreal trackHeight() const { return m_trackHeight; }
    qreal thumbY() const { return m_thumbY; }
    qreal thumbWidth() const { return m_thumbWidth; }
    qreal thumbHeight() const { return m_thumbHeight; }
    qreal maxLabelX() const { return m_trackWidth + 4; }
    qreal maxTextRight() const { return m_trackWidth; }

Q_SIGNALS:
    void minChanged();
    void maxChanged();
    void sizeClassChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void layOutWhenShown();
    qreal positionOf(double value) const;
    bool acceptsLower(qreal x) const;
    bool acceptsUpper(qreal x) const;
    void placeLower(qreal position);
    void placeUpper(qreal position);
    void updateHeight();

    SizeClass m_sizeClass = SizeClass::Dpi240;
    bool m_laidOut = false;
    double m_min = 0;
    double m_max = 0;
    qreal m_minMarge = 0;
    qreal m_maxMarge = 0;
    qreal m_padding = 0;
    int m_textSize = Drawn::TextSize;
    qreal m_valueTextY = Drawn::ValueTextY;
    qreal m_captionY = Drawn::CaptionY;
    qreal m_trackY = Drawn::TrackY;
    qreal m_trackWidth = Drawn::TrackWidth;
    qreal m_trackHeight = Drawn::TrackHeight;
    qreal m_thumbY = Drawn::ThumbY;
    qreal m_thumbWidth = Drawn::ThumbWidth;
    qreal m_thumbHeight = Drawn::ThumbHeight;
    qreal m_lowerPosition = Drawn::LowerThumbX;
    qreal m_upperPosition = Drawn::UpperThumbX;
    qreal m_minBarWidth = Drawn::LowerThumbX;
    qreal m_maxBarWidth = Drawn::UpperThumbX;
    bool m_lowerListening = false;
    bool m_upperListening = false;
    /// The thumb that follows the pointer, if any.
    std::optional<Thumb> m_dragged;
};
