import QtQuick 2.12

// A button made of an optional picture and a one-line label. "Pressed" values are the
// hover look; there is no separate pressed-down look. From the keyboard it is a stop of
// the document's TabChain; Return, Enter and Space press it.
Rectangle {
    id: root
    color: "transparent"
    width: 120
    height: 60

    property string btMesg: ""
    property alias btText: label.text
    property int textLeftMargin: 0
    property color textColor: "#ff000000"
    property string pressedTextColor: textColor
    property string releaseTextColor: textColor
    property string hoverTextColor: buttonColor
    property real pointSize: 14
    property string buttonColor: "#00000000"
    property string pressedColor: buttonColor
    property string releaseColor: buttonColor
    property string disableColor: buttonColor
    // A plain property, not an alias of the picture's source: the hover handlers swap
    // the picture, and an alias would make the rest picture follow the hover one.
    property string btIcon: ""
    property string pressedIcon: btIcon
    property string releaseIcon: btIcon
    property string hoverIcon: btIcon
    property alias wrapMode: label.wrapMode
    property alias elide: label.elide
    property alias bold: label.font.bold
    property bool textVisible: true
    // Shadows Item.enabled: a disabled button still sees the pointer (hover look) but
    // emits no click.
    property bool enabled: true
    property bool padOrStretch: true
    property bool underLine: false
    property real hoverOpacity: 1
    property real exitOpacity: 1
    property string borderColor: textColor
    property string pressdBorderColor: pressedTextColor
    property bool tabStop: true

    signal clicked()
    signal clickedWithMesg(string mesg)
    signal pressed()
    signal release()
    signal mentered()
    signal mexited()

    function textLength() { return label.contentWidth }
    function textHeight() { return label.contentHeight }

    function activate() {
        if (!root.enabled)
            return
        root.clicked()
        root.clickedWithMesg(root.btMesg)
    }

    // A disabled button is drawn faded, so that it does not look like it would act.
    opacity: (mouseArea.containsMouse ? hoverOpacity : exitOpacity) * (enabled ? 1 : 0.45)

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.focusable: true
    Accessible.onPressAction: root.activate()

    Keys.onPressed: {
        if (event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            root.activate()
        }
    }

    Image {
        id: icon
        source: root.releaseIcon
    }

    Text {
        id: label
        height: root.height
        visible: root.textVisible
        verticalAlignment: Text.AlignVCenter
        color: root.releaseTextColor
        font.family: "Microsoft YaHei UI"
        font.pointSize: root.pointSize
        font.underline: root.underLine
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            icon.source = root.pressedIcon
            label.color = root.pressedTextColor
            if (root.enabled)
                cursorShape = Qt.PointingHandCursor
            root.color = root.enabled ? root.pressedColor : root.disableColor
            root.mentered()
        }
        onExited: {
            icon.source = root.releaseIcon
            label.color = root.releaseTextColor
            root.color = root.enabled ? root.releaseColor : root.disableColor
            root.mexited()
        }
        onPressed: root.pressed()
        onReleased: root.release()
        onClicked: root.activate()
    }

    FocusMark {}

    // The layout is chosen once, by textLeftMargin: 0 centred, -1 text only at the
    // left, otherwise a square picture at the left and the text after it.
    Component.onCompleted: {
        if (textLeftMargin === 0) {
            if (padOrStretch) {
                icon.anchors.centerIn = root
            } else {
                icon.anchors.fill = root
                icon.fillMode = Image.Stretch
            }
            label.anchors.centerIn = root
            label.horizontalAlignment = Text.AlignHCenter
        } else if (textLeftMargin === -1) {
            icon.visible = false
            label.anchors.left = root.left
            label.anchors.verticalCenter = root.verticalCenter
        } else {
            icon.anchors.left = root.left
            icon.anchors.verticalCenter = root.verticalCenter
            icon.width = Qt.binding(function() { return root.height })
            icon.height = Qt.binding(function() { return root.height })
            icon.fillMode = Image.Pad
            label.anchors.left = icon.right
            label.anchors.leftMargin = textLeftMargin
            label.anchors.verticalCenter = root.verticalCenter
        }
    }
}
