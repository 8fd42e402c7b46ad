import QtQuick
import QtQuick.Controls
import Velora

// The price range: value texts with their captions above the track, the selected range
// in colour between two knobs. The lower knob hangs to the left of its thumb's position and
// the upper one to the right, so that each sits under the finger that drags it.
PrixSliderBase {
    id: slider
    sizeClass: AppTheme.sizeClass

    readonly property color rangeColor: "#f5a623"
    readonly property color trackColor: "#d6d6d6"

    Item {
        id: inner
        x: slider.innerX
        y: slider.innerY

        Label {
            id: minLabel
            objectName: "minLabel"
            y: slider.captionY
            text: "min"
            color: "#888888"
            font.pixelSize: slider.textSize
        }
        Label {
            id: mintxt
            objectName: "mintxt"
            x: minLabel.width + slider.textSize / 3
            y: slider.valueTextY
            text: slider.minText
            font.bold: true
            font.pixelSize: slider.textSize
        }
        Label {
            id: maxtxt
            objectName: "maxtxt"
            x: slider.maxTextRight - width
            y: slider.valueTextY
            text: slider.maxText
            font.bold: true
            font.pixelSize: slider.textSize
        }
        Label {
            id: maxLabel
            objectName: "maxLabel"
            x: slider.maxLabelX
            y: slider.captionY
            text: "max"
            color: "#888888"
            font.pixelSize: slider.textSize
        }

        Rectangle {
            id: bg
            objectName: "bg"
            y: slider.trackY
            width: slider.trackWidth
            height: slider.trackHeight
            radius: height / 2
            color: slider.trackColor
        }
        Rectangle {
            id: maxBar
            objectName: "maxBar"
            y: slider.trackY
            width: slider.maxBarWidth
            height: slider.trackHeight
            radius: height / 2
            color: slider.rangeColor
        }
        Rectangle {
            id: minBar
            objectName: "minBar"
            y: slider.trackY
            width: slider.minBarWidth
            height: slider.trackHeight
            radius: height / 2
            color: slider.trackColor
        }

        Thumb {
            id: minPrix
            objectName: "minPrix"
            x: slider.lowerPosition
            which: PrixSlider.Lower
            knobX: -width
            Accessible.name: "Prix minimum " + slider.minText
        }
        Thumb {
            id: maxPrix
            objectName: "maxPrix"
            x: slider.upperPosition
            which: PrixSlider.Upper
            knobX: 0
            Accessible.name: "Prix maximum " + slider.maxText
        }
    }

    component Thumb: Item {
        id: thumb
        required property int which
        property real knobX

        y: slider.thumbY
        width: slider.thumbWidth
        height: slider.thumbHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Slider
        Accessible.focusable: true
        Accessible.onIncreaseAction: slider.stepThumb(thumb.which, 1)
        Accessible.onDecreaseAction: slider.stepThumb(thumb.which, -1)
        Keys.onLeftPressed: slider.stepThumb(thumb.which, -1)
        Keys.onDownPressed: slider.stepThumb(thumb.which, -1)
        Keys.onRightPressed: slider.stepThumb(thumb.which, 1)
        Keys.onUpPressed: slider.stepThumb(thumb.which, 1)

        Rectangle {
            x: thumb.knobX
            width: thumb.width
            height: thumb.height
            radius: Math.min(width, height) / 3
            color: grip.pressed ? "#fff3dd" : "#ffffff"
            border.width: thumb.activeFocus ? 3 : 2
            border.color: thumb.activeFocus ? "#b36b00" : slider.rangeColor
        }
        MouseArea {
            id: grip
            x: thumb.knobX
            width: thumb.width
            height: thumb.height
            // Once pressed it keeps the pointer wherever it goes, until released.
            preventStealing: true
            onPressed: {
                thumb.forceActiveFocus();
                slider.pressThumb(thumb.which);
            }
            onPositionChanged: (mouse) => slider.movePointer(mapToItem(slider, mouse.x, 0).x)
            onReleased: slider.releasePointer()
            onCanceled: slider.releasePointer()
        }
    }
}
