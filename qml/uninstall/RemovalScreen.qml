import QtQuick 2.15
import ORV.DataManager 1.0
import ORV.ProgressGauge 1.0
import "."

// The removal under way, with its bar.
Item {
    id: screen
    anchors.fill: parent

    readonly property real dpiScale: DataManager.getDpiScale()
    property alias progressValue: progressBar.value     // 0 to 100
    property alias percentText: percent.text

    Illustration { x: 87; source: "qrc:/image/uninstallLog1.png" }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 343
        source: "qrc:/image/progressBarBg.png"
        // Transparent groove, white filled part; a progress bar with its value to screen
        // readers.
        ProgressGauge {
            id: progressBar
            objectName: "progressBar"
            x: 2
            y: 2
            width: 586
            height: 8
            minimumValue: 0
            maximumValue: 100
            value: 0
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTranslate("main", "Uninstalling...") + DataManager.emptyString
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                height: 6
                radius: 3
                color: "white"
                width: parent.width * (progressBar.value - progressBar.minimumValue)
                       / (progressBar.maximumValue - progressBar.minimumValue)
            }
        }
    }
    Title {
        id: removalTitle
        x: 269
        y: 153
        text: qsTranslate("main", "I gotta go") + DataManager.emptyString
    }
    Subtitle {
        x: 269
        width: 360
        anchors.top: removalTitle.bottom
        anchors.topMargin: 16
        text: qsTranslate("main", "Without me, you have to take care of yourself...") + DataManager.emptyString
    }
    Text {
        id: percent
        objectName: "percentText"
        x: 587
        y: 374
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 11 / screen.dpiScale
    }
    Text {
        x: 27
        y: 374
        width: 109
        height: 28
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 11 / screen.dpiScale
        text: qsTranslate("main", "Uninstalling...") + DataManager.emptyString
    }
}
