import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The installation is complete: "Try It Now" starts the client, once.
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // "Try It Now" acts only on a complete installation.
    property bool ready: false

    // Built with the screen.
    property Item primary: null

    signal tryNow()

    // Built the first time the screen is shown.
    Loader {
        anchors.fill: parent
        active: parent.visible || status === Loader.Ready
        sourceComponent: Item {
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 97
                width: 70
                height: 70
                source: "qrc:/image/installSuccessBg.png"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 190
                height: 64
                text: qsTranslate("main", "Finish Installation") + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.bold: true
                font.pointSize: 20 / screen.dpiScale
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
        }
    }
}
