import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// Asked when the window is to close while the files are being copied: go on, or stop
// and leave the machine as it was. It covers the whole window and keeps the pointer
// and the keyboard to itself; Escape is "Keep installing". After "Stop" it says so until
// the installation has been undone.
Rectangle {
    id: dialog
    anchors.fill: parent
    color: "#a0000000"
    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTranslate("main", "The installation is not finished yet. Stop it?") + DataManager.emptyString

    property real dpiScale: 1
    property bool stopping: false

    signal stopRequested()

    function open() {
        if (visible)
            return
        stopping = false
        visible = true
        keepButton.forceActiveFocus()
    }

    function keepInstalling() {
        visible = false
        stopping = false
        // The focus goes back to the document, which shows no mark.
        parent.forceActiveFocus()
    }

    Keys.onEscapePressed: if (!stopping) keepInstalling()

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel
        objectName: "stopPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 210 - height / 2
        width: 460
        height: content.height + 56
        radius: 8
        color: "#2a5f59"
        border.width: 1
        border.color: "#80ffffff"

        Column {
            id: content
            x: 28
            y: 28
            width: parent.width - 56
            spacing: 14

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("main", "The installation is not finished yet. Stop it?") + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.bold: true
                font.pointSize: 14 / dialog.dpiScale
            }
            Text {
                objectName: "stopDetail"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: (dialog.stopping ? qsTranslate("main", "Stopping...")
                                       : qsTranslate("main", "Stopping leaves the computer as it was before."))
                      + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 11 / dialog.dpiScale
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                visible: !dialog.stopping
                LightButton {
                    id: keepButton
                    objectName: "keepInstallingButton"
                    width: Math.max(160, textLength() + 50)
                    height: 44
                    pointSize: 12 / dialog.dpiScale
                    btText: qsTranslate("main", "Keep installing") + DataManager.emptyString
                    onClicked: dialog.keepInstalling()
                }
                DTNorButton {
                    id: stopButton
                    objectName: "stopButton"
                    width: Math.max(120, textLength() + 50)
                    height: 44
                    radius: 22
                    border.width: 1
                    border.color: "white"
                    textColor: "white"
                    pressedTextColor: "white"
                    releaseTextColor: "white"
                    pointSize: 12 / dialog.dpiScale
                    exitOpacity: 0.9
                    hoverOpacity: 1
                    textLeftMargin: 0
                    btText: qsTranslate("main", "Stop") + DataManager.emptyString
                    onClicked: {
                        dialog.stopping = true
                        dialog.forceActiveFocus()
                        dialog.stopRequested()
                    }
                }
            }
        }
    }
}
