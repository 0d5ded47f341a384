import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The installation failed: why, in the user's language; the file or folder it concerns,
// shortened in the middle; the system's own words in a box to scroll, select and copy;
// and the way to another folder.
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // The window's Tab order, which the detail box hands Tab to.
    property TabChain tabChain
    // Why, translated; the path; the system's words (or the English reason).
    property string reason: ""
    property string path: ""
    property string detail: ""

    // Built with the screen.
    property Item primary: null

    signal chooseAnother()
    signal close()

    // Built the first time the screen is shown.
    Loader {
        anchors.fill: parent
        active: parent.visible || status === Loader.Ready
        sourceComponent: Item {
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 84
                width: 560
                spacing: 10
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTranslate("main", "Installation Failed") + DataManager.emptyString
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.bold: true
                    font.pointSize: 20 / screen.dpiScale
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "errorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: screen.reason
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.bold: true
                    font.pointSize: 12 / screen.dpiScale
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Text {
                    objectName: "errorPath"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: screen.path !== ""
                    elide: Text.ElideMiddle
                    text: screen.path
                    color: "#e6fff7"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 10 / screen.dpiScale
                    Accessible.role: Accessible.StaticText
                    Accessible.name: screen.path
                }
                // The system's words: to read, scroll by keyboard, select and copy.
                Rectangle {
                    objectName: "errorDetailBox"
                    width: parent.width
                    height: 62
                    visible: screen.detail !== ""
                    color: "#1f4b46"
                    radius: 4
                    Flickable {
                        id: detailView
                        anchors.fill: parent
                        anchors.margins: 6
                        clip: true
                        contentHeight: detail.contentHeight
                        flickableDirection: Flickable.VerticalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        function follow(r) {
                            if (r.y < contentY)
                                contentY = r.y
                            else if (r.y + r.height > contentY + height)
                                contentY = r.y + r.height - height
                        }
                        TextEdit {
                            id: detail
                            objectName: "errorDetail"
                            width: detailView.width
                            readOnly: true
                            selectByMouse: true
                            selectByKeyboard: true
                            activeFocusOnPress: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: TextEdit.Wrap
                            text: screen.detail
                            color: "white"
                            selectionColor: "#80ffffff"
                            font.family: "Microsoft YaHei UI"
                            font.pointSize: 10 / screen.dpiScale
                            property bool tabStop: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: qsTranslate("main", "Details") + DataManager.emptyString
                            Accessible.description: text
                            onCursorRectangleChanged: detailView.follow(cursorRectangle)
                            Keys.onPressed: {
                                if (screen.tabChain && screen.tabChain.handle(event))
                                    return
                            }
                        }
                    }
                    FocusMark { visible: detail.activeFocus }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 300
                spacing: 24
                LightButton {
                    id: chooseAnotherButton
                    objectName: "chooseAnotherButton"
                    width: 200
                    height: 48
                    pointSize: 13 / screen.dpiScale
                    btText: qsTranslate("main", "Choose Another Folder") + DataManager.emptyString
                    onBtTextChanged: fitText(200, 50)
                    Component.onCompleted: {
                        fitText(200, 50)
                        screen.primary = chooseAnotherButton
                    }
                    onClicked: screen.chooseAnother()
                }
                LightButton {
                    id: errorCloseButton
                    objectName: "errorCloseButton"
                    width: 140
                    height: 48
                    pointSize: 13 / screen.dpiScale
                    btText: qsTranslate("main", "Close") + DataManager.emptyString
                    onBtTextChanged: fitText(140, 50)
                    Component.onCompleted: fitText(140, 50)
                    onClicked: screen.close()
                }
            }
        }
    }
}
