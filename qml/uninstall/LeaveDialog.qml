import QtQuick 2.15
import QtQuick.Window 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// Asked when the window is to close while the feedback holds a typed comment: keep
// writing, or close and lose it. It covers the whole window and keeps the pointer and
// the keyboard to itself; Escape is "Keep writing".
Rectangle {
    id: dialog
    anchors.fill: parent
    color: "#a0000000"
    visible: false
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTranslate("main", "Your comment will be lost. Close anyway?") + DataManager.emptyString

    // Where the focus goes back to after "Keep writing".
    property Item returnTo: null

    signal leave()

    function open() {
        returnTo = dialog.Window.activeFocusItem
        visible = true
        keepButton.forceActiveFocus()
    }

    function close() {
        visible = false
        if (returnTo)
            returnTo.forceActiveFocus()
        else
            parent.forceActiveFocus()
    }

    Keys.onEscapePressed: close()

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        objectName: "leavePanel"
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
            spacing: 20

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("main", "Your comment will be lost. Close anyway?") + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.bold: true
                font.pointSize: 14 / DataManager.getDpiScale()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                SolidButton {
                    id: keepButton
                    objectName: "keepWritingButton"
                    height: 44
                    btText: qsTranslate("main", "Keep writing") + DataManager.emptyString
                    onBtTextChanged: fitWith(leaveButton)
                    Component.onCompleted: fitWith(leaveButton)
                    onClicked: dialog.close()
                }
                OutlineButton {
                    id: leaveButton
                    objectName: "leaveAnywayButton"
                    height: 44
                    btText: qsTranslate("main", "Close") + DataManager.emptyString
                    onBtTextChanged: fitWith(keepButton)
                    Component.onCompleted: fitWith(keepButton)
                    onClicked: {
                        dialog.visible = false
                        dialog.leave()
                    }
                }
            }
        }
    }
}
