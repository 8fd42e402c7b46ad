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
        color: "#ffffff"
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

        MailField {
            objectName: "fullname"
            textSize: screen.textSize
            placeholderText: "Nom et prénom"
            inputMethodHints: Qt.ImhNone
            text: screen.fullname
            onTextEdited: screen.fullname = text
        }
        MailField {
            objectName: "email"
            textSize: screen.textSize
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
            opacity: enabled ? 1 : 0.5
            model: screen.villeNames
            currentIndex: screen.villeIndex
            displayText: currentIndex < 0 ? "Votre ville" : currentText
            // Over the header and footer too: nothing leaves the form while it is open.
            popup.modal: true
            popup.onOpened: screen.openVilles()
            popup.onClosed: screen.dismissVilles()
            onActivated: index => screen.chooseVille(index)

            Connections {
                target: screen
                function onVilleListOpenChanged() {
                    if (!screen.villeListOpen)
                        villeCB.popup.close();
                }
            }
        }
        MailField {
            objectName: "tel"
            textSize: screen.textSize
            placeholderText: "Téléphone (facultatif)"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            text: screen.tel
            onTextEdited: screen.tel = text
        }
        TextArea {
            id: message
            objectName: "message"
            Layout.fillWidth: true
            Layout.preferredHeight: screen.messageHeight
            placeholderText: "Votre message"
            inputMethodHints: Qt.ImhNone
            wrapMode: TextEdit.Wrap
            font.pixelSize: screen.textSize
            opacity: enabled ? 1 : 0.5
            text: screen.message
            onTextChanged: screen.message = text
            background: Rectangle {
                radius: 3
                color: message.activeFocus ? "#ffffff" : "#f1f1f1"
                border.width: message.activeFocus ? 1 : 0
                border.color: "#009ab1"
            }
        }
    }
}
