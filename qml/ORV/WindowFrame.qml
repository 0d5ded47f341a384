import QtQuick 2.15
import ORV.DataManager 1.0
import "."

// The frame both programs' windows share: the card's background, the header with the
// logo and the minimise and close buttons, dragging by any free spot, and the keys no
// control takes (Tab moves through the controls, Return presses the shown screen's main
// button). Escape belongs to what is open (a list, a dialog): the frame ignores it, so
// that a stray Escape never closes the window. The screens, declared inside it, lie
// over the header's background.
Rectangle {
    id: frame
    color: "transparent"
    width: 640
    height: pinnedHeight
    focus: true

    property int pinnedHeight: 420
    // How much of the window, from the top, shows anything: the window's shape.
    property int shownHeight: pinnedHeight
    readonly property real dpiScale: DataManager.getDpiScale()
    // The screen's pixel density over that of the screen the layout was drawn for.
    property real default_pix_density: 4.86589250847806
    property real scale: hostWindow.pixelDensity / default_pix_density
    // Where Tab looks for controls: the frame, or a dialog that keeps the keys to itself.
    property Item tabScope: frame
    // The shown screen's main button: Return presses it when no control takes the key.
    property Item primary: null
    readonly property alias tabChain: chain

    signal send_drag(int x, int y)
    signal miniWindows()
    signal closeWindows()
    signal hideWindows()
    // The close button; the program decides what closing means.
    signal closeRequested()

    onWidthChanged: if (width !== 640) width = 640
    onHeightChanged: if (height !== pinnedHeight) height = pinnedHeight

    Keys.onPressed: {
        if (chain.handle(event))
            return
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && frame.primary
                   && frame.primary.visible && !event.isAutoRepeat) {
            event.accepted = true
            frame.primary.activate()
        }
    }

    TabChain {
        id: chain
        scope: frame.tabScope
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        property int pressX: 0
        property int pressY: 0
        onPressed: {
            pressX = mouse.x
            pressY = mouse.y
            // Out of a text field, to the frame, which still takes Tab and Escape.
            frame.forceActiveFocus()
        }
        onPositionChanged: {
            if (pressed)
                frame.send_drag(mouse.x - pressX, mouse.y - pressY)
        }
    }

    Image {
        width: parent.width
        source: "qrc:/image/bg.png"
        fillMode: Image.Pad
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
    }
    Image {
        id: headerLogo
        x: 23
        y: 13
        width: 40
        height: 38
        fillMode: Image.Pad
        source: "qrc:/image/logoNew.png"
    }
    Text {
        anchors.left: headerLogo.right
        anchors.leftMargin: 15
        y: 19
        text: "OrvVPN"
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 14 / frame.dpiScale
        font.weight: Font.DemiBold
        font.wordSpacing: 1.1
    }
    DTNorButton {
        objectName: "closeButton"
        x: 600
        y: 23
        width: 18
        height: 16
        btIcon: "qrc:/image/main_close.png"
        textVisible: false
        exitOpacity: 0.9
        hoverOpacity: 1
        Accessible.name: qsTranslate("main", "Close") + DataManager.emptyString
        onClicked: frame.closeRequested()
    }
    DTNorButton {
        objectName: "miniButton"
        x: 566
        y: 22
        width: 22
        height: 17
        btIcon: "qrc:/image/mini.png"
        textVisible: false
        exitOpacity: 0.9
        hoverOpacity: 1
        Accessible.name: qsTranslate("main", "Minimize") + DataManager.emptyString
        onClicked: frame.miniWindows()
    }
}
