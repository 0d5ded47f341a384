import QtQuick 2.12

// A button showing the current entry and a pop-up list of entries. From the keyboard:
// Space, Return or the arrow keys open the list, the arrow keys move through it, Return
// or Space choose, Escape closes it.
Rectangle {
    id: root
    color: "transparent"
    width: 120
    height: boxheight
    z: checked ? 1000 : 0

    property int textSize: 16
    property int nowIndex: 0
    property int boxheight: 30
    property int popListWdith: 0
    property int popListHeight: 146
    property int popTopMargin: 0
    property int popLeftMargin: 0
    property bool m_enabled: true
    property string nomerPic: ""
    property string hoverPic: ""
    property string pressPic: ""
    property alias textForShow: shown.text
    property var modelList: []
    property string backgroundcolor: "white"
    property bool alignFlag: true
    property int positonY: -1
    property bool showSelectInBtn: true
    property string backgroundImage: ""
    property string dropDownImage: ""
    property string sliderImage: ""
    property alias checked: button.checked
    property bool padOrStretch: true
    property real hoverOpacity: 1
    // The selected row of the list; cleared after every choice.
    property int currentRow: -1
    property bool tabStop: true

    signal itemClicked(string temp)
    signal sendData(var index, var text)

    function textLength() { return shown.contentWidth }

    function choose(row) {
        currentRow = row
        nowIndex = row
        textForShow = modelList[nowIndex]
        itemClicked(modelList[row])
        sendData(row, modelList[row])
    }

    Accessible.role: Accessible.ComboBox
    Accessible.name: textForShow
    Accessible.focusable: true
    Accessible.onPressAction: checked = !checked

    Keys.onPressed: {
        var opens = [Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Down, Qt.Key_Up]
        if (!checked) {
            if (opens.indexOf(event.key) < 0)
                return
            currentRow = nowIndex
            checked = true
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            var step = event.key === Qt.Key_Down ? 1 : -1
            currentRow = Math.max(0, Math.min(modelList.length - 1, currentRow + step))
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            if (currentRow >= 0)
                choose(currentRow)
        } else if (event.key === Qt.Key_Escape) {
            currentRow = -1
            checked = false
        } else {
            return
        }
        event.accepted = true
    }
    onActiveFocusChanged: if (!activeFocus) checked = false

    // Open, the box holds the keys however it was opened, so that Escape closes the list
    // and nothing behind it.
    onCheckedChanged: {
        if (checked && listLoader.status === Loader.Null)
            listLoader.setSource("ComboList.qml", { combo: root })
        if (checked && !activeFocus)
            root.forceActiveFocus(Qt.MouseFocusReason)
    }

    onItemClicked: {
        textForShow = modelList[nowIndex]
        currentRow = -1
        checked = false
    }

    onPositonYChanged: {
        popup.anchors.top = undefined
        popup.anchors.bottom = undefined
        popup.anchors.left = undefined
        if (positonY === 0) {
            popup.anchors.top = root.bottom
            popup.anchors.topMargin = popTopMargin
            popup.anchors.left = root.left
            popup.anchors.leftMargin = popLeftMargin
        } else if (positonY === 1) {
            popup.anchors.bottom = root.top
        }
    }

    Item {
        id: button
        objectName: "comboButton"
        anchors.fill: parent
        property bool checked: false

        Image {
            id: background
            anchors.fill: root.padOrStretch ? undefined : parent
            fillMode: root.padOrStretch ? Image.Pad : Image.Stretch
            source: root.nomerPic
        }
        Image {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            source: root.dropDownImage
            rotation: root.positonY === 0 ? 0 : 180
        }
        Text {
            id: shown
            objectName: "shownText"
            visible: root.showSelectInBtn
            anchors.right: arrow.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.family: "Microsoft YaHei UI"
            font.pointSize: root.textSize
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onPressed: cursorShape = Qt.PointingHandCursor
            onClicked: button.checked = !button.checked
            onEntered: {
                background.source = root.pressPic
                root.opacity = root.hoverOpacity
            }
            onExited: background.source = root.nomerPic
        }
    }

    FocusMark {}

    Rectangle {
        id: popup
        objectName: "comboPopup"
        visible: root.checked
        width: root.popListWdith
        height: root.popListHeight
        radius: 4
        color: "white"

        // The list is built the first time the pop-up opens, from a file of its own so
        // that its styled scroll view (a costly module) loads only then.
        Loader {
            id: listLoader
            x: 0
            y: 2
        }
    }
}
