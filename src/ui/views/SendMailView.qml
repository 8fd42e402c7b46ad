import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The contact form: name, e-mail, city, telephone and message, each with the soft
// keyboard that suits it.
SendMailViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass
    villeCB: villeBox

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
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "Nom et prénom"
            inputMethodHints: Qt.ImhNone
            text: screen.fullname
            onTextEdited: screen.fullname = text
        }
        TextInputSkin {
            id: emailField
            objectName: "email"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "E-mail"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: screen.email
            onTextEdited: screen.email = text
        }
        MobileComboBox {
            id: villeBox
            objectName: "villeCB"
            Layout.fillWidth: true
            // As high as the text fields around it.
            Layout.preferredHeight: emailField.height
            textSize: screen.textSize
            fieldLook: true
            prompt: "Votre ville"
        }
        TextInputSkin {
            objectName: "tel"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize * AppTheme.textScale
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
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "Votre message"
            inputMethodHints: Qt.ImhNone
            text: screen.message
            onTextChanged: screen.message = text
        }
        Label {
            objectName: "safetyNote"
            Layout.fillWidth: true
            text: "Ne versez jamais d'argent avant d'avoir vu le véhicule et ses papiers."
            wrapMode: Text.WordWrap
            font.pixelSize: screen.noteTextSize * AppTheme.textScale
            color: AppTheme.secondaryText
        }
    }
}
