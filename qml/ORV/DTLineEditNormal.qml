import QtQuick 2.12
import ".."

// A one-line text field on a background picture, with a placeholder.
FocusScope {
    id: root
    implicitWidth: 200
    implicitHeight: 30

    property string enterImage: ""
    property string exitImge: ""
    property alias echoMode: input.echoMode
    property string placeholderText: "hello world"
    property alias font: input.font
    property alias text: input.text
    property alias color: input.color
    property alias textLeftPadding: input.leftPadding
    property alias validator: input.validator
    property int pointSize: 9
    property color placeholderColor: "#666666"
    // Without the focus, a text too long for the field shows its start and its end, with
    // "…" between (for paths).
    property bool elideMiddle: false
    readonly property bool showsElided: elideMiddle && !root.activeFocus && shortened.truncated
    // What a screen reader calls the field.
    property string accessibleName: placeholderText
    property bool tabStop: true

    Image {
        anchors.fill: parent
        source: root.activeFocus ? root.enterImage : root.exitImge
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        leftPadding: 30
        horizontalAlignment: TextInput.AlignLeft
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        renderType: Text.NativeRendering
        focus: true
        selectionColor: Common.themeColor
        font.family: "Microsoft YaHei UI"
        font.pointSize: root.pointSize
        opacity: root.showsElided ? 0 : 1
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
    }

    Text {
        id: shortened
        objectName: "elidedText"
        anchors.fill: parent
        leftPadding: input.leftPadding
        rightPadding: 4
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideMiddle
        visible: root.showsElided
        text: root.elideMiddle ? input.text : ""
        color: input.color
        font: input.font
        renderType: Text.NativeRendering
    }

    Text {
        id: placeholder
        objectName: "placeholder"
        anchors.left: parent.left
        anchors.leftMargin: root.textLeftPadding
        anchors.verticalCenter: parent.verticalCenter
        text: root.placeholderText
        color: root.placeholderColor
        font.family: "Microsoft YaHei UI"
        font.pointSize: root.pointSize
        opacity: !root.activeFocus && input.text.length === 0 ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        onOpacityChanged: {
            if (!root.activeFocus && input.text.length === 0)
                input.cursorVisible = false
        }
    }

    FocusMark {}
}
