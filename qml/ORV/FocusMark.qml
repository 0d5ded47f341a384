import QtQuick 2.12

// The ring drawn just outside its parent control while that control has the keyboard
// focus.
Rectangle {
    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: -3
    radius: parent.radius > 0 ? parent.radius + 3 : 3
    color: "transparent"
    border.width: 2
    border.color: "white"
    visible: parent.activeFocus
}
