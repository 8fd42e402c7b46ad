import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The contact form: name, e-mail, city, telephone and message, each with the soft
// keyboard that suits it.
SendMailViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
    }

    MailFormLayout {
        heading: "CONTACTEZ L'ANNONCEUR"
        about: screen.annonceLine
        textSize: screen.textSize
        padding: screen.padding
        sendButtonWidth: screen.sendButtonWidth
        sendButtonHeight: screen.sendButtonHeight
        formEnabled: screen.formEnabled
        subscribe: screen.subscribe
        onSubscribeToggled: checked => screen.subscribe = checked
        onSendClicked: screen.send()

        TextInputSkin {
            objectName: "fullname"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize
            placeholderText: "Nom et prénom"
            inputMethodHints: Qt.ImhNone
            text: screen.fullname
            onTextEdited: screen.fullname = text
        }
        TextInputSkin {
            objectName: "email"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize
            placeholderText: "E-mail"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: screen.email
            onTextEdited: screen.email = text
        }
        ComboBox {
            id: villeCB
            objectName: "villeCB"
            Layout.fillWidth: true
            Layout.preferredHeight: screen.comboBoxHeight
            font.pixelSize: screen.textSize
            opacity: enabled ? 1 : AppTheme.disabledOpacity
            model: screen.villeNames
            currentIndex: screen.villeIndex
            // The list's own index moves when its choices come; the form's choice does not.
            displayText: screen.villeIndex < 0 ? "Votre ville" : screen.villeNames[screen.villeIndex]
            // Over the header and footer too: nothing leaves the form while it is open.
            popup.modal: true
            popup.onAboutToShow: screen.openVilles()
            popup.onClosed: screen.dismissVilles()
            onActivated: index => screen.chooseVille(index)
            Accessible.role: Accessible.ComboBox
            Accessible.name: displayText

            // Drawn here, not by the style's text field: a screen reader meets one choice box.
            contentItem: Label {
                leftPadding: villeCB.font.pixelSize / 2
                text: villeCB.displayText
                font: villeCB.font
                color: screen.villeIndex < 0 ? AppTheme.mutedText : AppTheme.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            indicator: Label {
                x: villeCB.width - width - villeCB.rightPadding
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25be"
                color: AppTheme.accent
                font.pixelSize: villeCB.font.pixelSize * 1.2
                Accessible.ignored: true
            }

            Connections {
                target: screen
                function onVilleListOpenChanged() {
                    if (!screen.villeListOpen)
                        villeCB.popup.close();
                }
            }
        }
        TextInputSkin {
            objectName: "tel"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize
            placeholderText: "Téléphone (facultatif)"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            text: screen.tel
            onTextEdited: screen.tel = text
        }
        TextAreaSkin {
            objectName: "message"
            Layout.fillWidth: true
            Layout.preferredHeight: screen.messageHeight
            borderVisible: activeFocus
            font.pixelSize: screen.textSize
            placeholderText: "Votre message"
            inputMethodHints: Qt.ImhNone
            text: screen.message
            onTextChanged: screen.message = text
        }
    }
}
