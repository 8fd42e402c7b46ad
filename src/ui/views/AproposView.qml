pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The about screen: what the application is, who makes it, and their links. Each link
// opens at once outside the application.
AproposViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScreenHeading {
            text: "À PROPOS"
            textSize: screen.textSize
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: content.implicitHeight + 2 * screen.margin
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: content
                x: screen.margin
                y: screen.margin
                width: parent.width - 2 * screen.margin
                spacing: screen.margin

                Paragraph {
                    font.bold: true
                    text: "Velora Mobile"
                }
                Paragraph {
                    text: "Des milliers de voitures d'occasion partout au Maroc : les nouvelles annonces, les meilleures occasions et les bonnes affaires du moment, la recherche par marque, modèle, carburant, ville et budget, et votre sélection d'annonces, consultable même sans connexion."
                }
                LinkLine {
                    objectName: "serviceSite"
                    caption: "Le site : "
                    address: AproposLinks.serviceSite
                    onTapped: AproposLinks.open(AproposLinks.ServiceSite)
                }
                Paragraph {
                    font.bold: true
                    text: "Réalisation"
                }
                Paragraph {
                    text: "Cette application est conçue et développée par l'équipe Velora, qui réalise des applications mobiles et des sites web."
                }
                LinkLine {
                    objectName: "makerMail"
                    caption: "Écrivez-nous : "
                    address: AproposLinks.makerContact
                    onTapped: AproposLinks.open(AproposLinks.MakerMail)
                }
                LinkLine {
                    objectName: "makerSite"
                    caption: "Notre site : "
                    address: AproposLinks.makerSite
                    onTapped: AproposLinks.open(AproposLinks.MakerSite)
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: screen.margin

                    SocialButton {
                        objectName: "facebook"
                        text: "f"
                        Accessible.name: "Facebook"
                        color: AppTheme.facebook
                        onClicked: AproposLinks.open(AproposLinks.MakerFacebook)
                    }
                    SocialButton {
                        objectName: "twitter"
                        text: "t"
                        Accessible.name: "Twitter"
                        color: AppTheme.twitter
                        onClicked: AproposLinks.open(AproposLinks.MakerTwitter)
                    }
                    SocialButton {
                        objectName: "googleplus"
                        text: "g+"
                        Accessible.name: "Google+"
                        color: AppTheme.googlePlus
                        onClicked: AproposLinks.open(AproposLinks.MakerGooglePlus)
                    }
                }
                Paragraph {
                    id: textScaleCaption
                    font.bold: true
                    text: "Taille du texte"
                }
                Flow {
                    objectName: "textScale"
                    Layout.fillWidth: true
                    spacing: screen.margin

                    Repeater {
                        model: AppTheme.textScaleChoices
                        delegate: RadioButtonSkin {
                            id: choice
                            required property int modelData
                            objectName: "textScale" + choice.modelData
                            text: choice.modelData + " %"
                            font.pixelSize: screen.textSize * AppTheme.textScale
                            Accessible.name: textScaleCaption.text + " " + choice.text
                            checked: AppTheme.textScalePercent === choice.modelData
                            // However it was checked: a tap, a key or a screen reader.
                            onCheckedChanged: if (checked) AppTheme.chooseTextScale(choice.modelData)
                        }
                    }
                }
            }
        }
    }

    component Paragraph: Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pixelSize: screen.textSize * AppTheme.textScale
        color: AppTheme.text
    }

    component LinkLine: Label {
        id: line
        property string caption
        property string address
        signal tapped()

        Accessible.role: Accessible.Link
        Accessible.name: line.caption + line.address
        Accessible.onPressAction: line.tapped()
        activeFocusOnTab: true
        Layout.fillWidth: true
        wrapMode: Text.WrapAnywhere
        font.pixelSize: screen.textSize * AppTheme.textScale
        textFormat: Text.StyledText
        text: line.caption + "<font color='" + AppTheme.link + "'><u>" + line.address + "</u></font>"

        TapHandler {
            onTapped: line.tapped()
        }
        FocusRing {}
    }

    component SocialButton: AbstractButton {
        id: button
        property color color
        Accessible.role: Accessible.Button
        Accessible.onPressAction: button.clicked()
        implicitWidth: screen.textSize * 3
        implicitHeight: screen.textSize * 3
        font.pixelSize: screen.textSize * 1.4 * AppTheme.textScale
        font.bold: true
        background: Rectangle {
            radius: width / 2
            color: button.color
            opacity: button.down ? 0.7 : 1
        }
        FocusRing {}
        contentItem: Label {
            text: button.text
            font: button.font
            color: AppTheme.barText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
