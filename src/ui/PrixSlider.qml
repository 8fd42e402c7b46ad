import QtQuick
import QtQuick.Controls
import Velora

// The price range: the captions and values on a line above the track, the selected range
// in colour between two knobs. The lower knob hangs to the left of its thumb's position and
// the upper one to the right, so that each sits under the finger that drags it; the track is
// inset by a knob on each side, so both stay inside the slider.
PrixSliderBase {
    id: slider
    sizeClass: AppTheme.sizeClass
    textScale: AppTheme.textScale

    Label {
        id: minLabel
        objectName: "minLabel"
        text: "min"
        color: AppTheme.mutedText
        font.pixelSize: slider.textSize * AppTheme.textScale
    }
    Label {
        id: mintxt
        objectName: "mintxt"
        x: minLabel.width + slider.textSize / 3
        text: slider.minText
        color: AppTheme.text
        font.bold: true
        font.pixelSize: slider.textSize * AppTheme.textScale
    }
    Label {
        id: maxtxt
        objectName: "maxtxt"
        x: maxLabel.x - slider.textSize / 3 - width
        text: slider.maxText
        color: AppTheme.text
        font.bold: true
        font.pixelSize: slider.textSize * AppTheme.textScale
    }
    Label {
        id: maxLabel
        objectName: "maxLabel"
        x: slider.width - width
        text: "max"
        color: AppTheme.mutedText
        font.pixelSize: slider.textSize * AppTheme.textScale
    }

    Item {
        id: inner
        x: slider.innerX

        Rectangle {
            id: bg
            objectName: "bg"
            y: slider.trackY
            width: slider.trackWidth
            height: slider.trackHeight
            radius: height / 2
            color: AppTheme.separator
        }
        Rectangle {
            id: maxBar
            objectName: "maxBar"
            y: slider.trackY
            width: slider.maxBarWidth
            height: slider.trackHeight
            radius: height / 2
            color: AppTheme.accent
        }
        Rectangle {
            id: minBar
            objectName: "minBar"
            y: slider.trackY
            width: slider.minBarWidth
            height: slider.trackHeight
            radius: height / 2
            color: AppTheme.separator
        }

        Thumb {
            id: minPrix
            objectName: "minPrix"
            x: slider.lowerPosition
            control: slider
            which: PrixSlider.Lower
            knobX: -width
            Accessible.name: "Prix minimum " + slider.minText
        }
        Thumb {
            id: maxPrix
            objectName: "maxPrix"
            x: slider.upperPosition
            control: slider
            which: PrixSlider.Upper
            knobX: 0
            Accessible.name: "Prix maximum " + slider.maxText
        }
    }

    component Thumb: Item {
        id: thumb
        required property PrixSliderBase control
        required property int which
        property real knobX

        y: thumb.control.thumbY
        width: thumb.control.thumbWidth
        height: thumb.control.thumbHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Slider
        Accessible.focusable: true
        Accessible.onIncreaseAction: thumb.control.stepThumb(thumb.which, 1)
        Accessible.onDecreaseAction: thumb.control.stepThumb(thumb.which, -1)
        Keys.onLeftPressed: thumb.control.stepThumb(thumb.which, -1)
        Keys.onDownPressed: thumb.control.stepThumb(thumb.which, -1)
        Keys.onRightPressed: thumb.control.stepThumb(thumb.which, 1)
        Keys.onUpPressed: thumb.control.stepThumb(thumb.which, 1)

        Rectangle {
            x: thumb.knobX
            width: thumb.width
            height: thumb.height
            radius: Math.min(width, height) / 3
            color: grip.pressed ? AppTheme.accentLight : AppTheme.surface
            border.width: thumb.activeFocus ? 3 : 2
            border.color: thumb.activeFocus ? AppTheme.barTop : AppTheme.accent
        }
        MouseArea {
            id: grip
            x: thumb.knobX
            width: thumb.width
            height: thumb.height
            // Once pressed it keeps the pointer wherever it goes, until released.
            preventStealing: true
            onPressed: (mouse) => {
                thumb.forceActiveFocus();
                thumb.control.pressThumb(thumb.which, mapToItem(slider, mouse.x, 0).x);
            }
            onPositionChanged: (mouse) => thumb.control.movePointer(mapToItem(slider, mouse.x, 0).x)
            onReleased: thumb.control.releasePointer()
            onCanceled: thumb.control.releasePointer()
        }
    }
}
