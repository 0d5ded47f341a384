import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The pop-up list of DTComboxNew: its entries in a scroll view with a picture for the
// handle. `combo` is the box it belongs to.
ScrollView {
    property Item combo

    width: combo.popListWdith - 3
    height: combo.popListHeight - 5
    clip: true
    frameVisible: false
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    style: ScrollViewStyle {
        frame: Item {}
        incrementControl: Item {}
        decrementControl: Item {}
        scrollBarBackground: Rectangle { color: "transparent"; implicitWidth: 5; implicitHeight: 80 }
        handle: Item {
            implicitWidth: 5
            implicitHeight: 80
            Image {
                anchors.fill: parent
                source: combo.sliderImage
                fillMode: Image.Stretch
            }
        }
        minimumHandleLength: 80
    }

    ListView {
        id: list
        objectName: "comboList"
        model: combo.modelList
        currentIndex: combo.currentRow
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        delegate: Item {
            objectName: "comboEntry" + index
            width: combo.width
            height: combo.boxheight - 1
            Text {
                id: entryText
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                color: combo.currentRow === index ? "#2a5bd7" : "#333333"
                font.family: "Microsoft YaHei UI"
                font.pointSize: combo.textSize
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onEntered: entryText.color = "#306867"
                onExited: entryText.color = "#333333"
                onClicked: combo.choose(index)
            }
        }
    }
}
