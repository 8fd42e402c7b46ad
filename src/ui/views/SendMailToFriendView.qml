import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The send-to-a-friend form: the sender, the friend, and the terms line.
SendMailToFriendViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
    }

    MailFormLayout {
        heading: "ENVOYER À UN AMI"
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
            placeholderText: "Votre nom et prénom"
            inputMethodHints: Qt.ImhNone
            text: screen.fullname
            onTextEdited: screen.fullname = text
        }
        TextInputSkin {
            objectName: "email"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "Votre e-mail"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: screen.email
            onTextEdited: screen.email = text
        }
        TextInputSkin {
            objectName: "friendFullname"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "Nom et prénom de votre ami"
            inputMethodHints: Qt.ImhNone
            text: screen.friendFullname
            onTextEdited: screen.friendFullname = text
        }
        TextInputSkin {
            objectName: "friendEmail"
            Layout.fillWidth: true
            borderVisible: activeFocus
            font.pixelSize: screen.textSize * AppTheme.textScale
            placeholderText: "E-mail de votre ami"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: screen.friendEmail
            onTextEdited: screen.friendEmail = text
        }
        Label {
            objectName: "conditions"
            Layout.fillWidth: true
            text: screen.conditions
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: screen.textSize * AppTheme.textScale
            Accessible.name: screen.conditionsText
        }
    }
}
