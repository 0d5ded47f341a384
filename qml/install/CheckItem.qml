import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// A check box of the installer: the box picture and its label, toggled by a click or Space.
Item {
    id: check
    property bool checked: true
    property string text: ""
    property bool tabStop: true
    height: 25
    width: label.contentWidth + 25
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onToggleAction: check.checked = !check.checked
    Accessible.onPressAction: check.checked = !check.checked
    Keys.onSpacePressed: {
        if (!event.isAutoRepeat)
            check.checked = !check.checked
    }
    Image {
        width: 25
        height: 25
        fillMode: Image.Pad
        source: check.checked ? "qrc:/image/checkBoxHigh.png" : "qrc:/image/checkBoxNor.png"
    }
    Text {
        id: label
        x: 25
        anchors.verticalCenter: parent.verticalCenter
        text: check.text
        color: "white"
        font.family: "Microsoft YaHei UI"
        // In points, like the link beside it, so that both follow the screen's scale alike.
        font.pointSize: 11 / DataManager.getDpiScale()
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: check.checked = !check.checked
    }
    FocusMark {}
}
