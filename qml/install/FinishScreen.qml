import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The installation is complete: where it went, "Try It Now" to start the client (once),
// and "Close".
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // "Try It Now" acts only on a complete installation.
    property bool ready: false
    property string folder: ""

    // Built with the screen.
    property Item primary: null

    signal tryNow()
    signal close()

    // Built the first time the screen is shown.
    Loader {
        anchors.fill: parent
        active: parent.visible || status === Loader.Ready
        sourceComponent: Item {
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 87
                width: 70
                height: 70
                source: "qrc:/image/installSuccessBg.png"
            }
            Text {
                id: finishTitle
                objectName: "finishTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 172
                text: qsTranslate("main", "Finish Installation") + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.bold: true
                font.pointSize: 20 / screen.dpiScale
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "finishFolder"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: finishTitle.bottom
                anchors.topMargin: 8
                width: 560
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: qsTranslate("main", "Installed in %1").arg(screen.folder) + DataManager.emptyString
                color: "#e6fff7"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 11 / screen.dpiScale
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            LightButton {
                id: tryNowButton
                objectName: "tryNowButton"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 259
                width: 192
                height: 48
                pointSize: 13 / screen.dpiScale
                btText: qsTranslate("main", "Try It Now") + DataManager.emptyString
                onBtTextChanged: fitText(192, 50)
                Component.onCompleted: {
                    fitText(192, 50)
                    screen.primary = tryNowButton
                }
                onClicked: {
                    if (!screen.ready)
                        return
                    enabled = false
                    screen.tryNow()
                }
            }
            // The outline look of a second choice.
            DTNorButton {
                objectName: "finishCloseButton"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 321
                width: Math.max(140, textLength() + 50)
                height: 40
                radius: 20
                border.width: 1
                border.color: "white"
                textColor: "white"
                pressedTextColor: "white"
                releaseTextColor: "white"
                pointSize: 12 / screen.dpiScale
                exitOpacity: 0.9
                hoverOpacity: 1
                textLeftMargin: 0
                btText: qsTranslate("main", "Close") + DataManager.emptyString
                onClicked: screen.close()
            }
        }
    }
}
