import QtQuick 2.15
import ORV.DataManager 1.0
import "."

// How the uninstallation ended: everything removed, or what was left behind and why.
// "Close" is the way out and has the focus.
Item {
    id: screen
    anchors.fill: parent

    // What could not be removed, each as "path: reason"; empty when all went.
    property var failures: []
    property bool thanked: false
    readonly property bool removed: failures.length === 0

    readonly property Item primary: closeButton

    signal close()

    Illustration { x: 87; source: screen.removed ? "qrc:/image/uninstallLog1.png" : "qrc:/image/uninstallLog2.png" }
    Title {
        id: resultTitle
        objectName: "resultTitle"
        x: 269
        y: 113
        text: (screen.removed ? qsTranslate("main", "OrvVPN has been removed.")
                              : qsTranslate("main", "Some files could not be removed."))
              + DataManager.emptyString
    }
    Subtitle {
        id: resultText
        objectName: "resultText"
        x: 269
        anchors.top: resultTitle.bottom
        anchors.topMargin: 16
        textFormat: Text.PlainText
        visible: text !== ""
        text: (screen.removed ? (screen.thanked ? qsTranslate("main", "Thank you for your feedback.") : "")
                              : qsTranslate("main", "These were left behind:")) + DataManager.emptyString
    }
    // The paths are long: each keeps its start and its end, and can be selected.
    Column {
        objectName: "leftBehind"
        x: 269
        anchors.top: resultText.bottom
        anchors.topMargin: 8
        width: 340
        spacing: 4
        Repeater {
            model: screen.failures.slice(0, 4)
            TextInput {
                width: 340
                readOnly: true
                selectByMouse: true
                clip: true
                text: modelData
                color: "#d8f3ec"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 10 / DataManager.getDpiScale()
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
            }
        }
    }
    SolidButton {
        id: closeButton
        objectName: "resultCloseButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 301
        btText: qsTranslate("main", "Close") + DataManager.emptyString
        onBtTextChanged: width = fittedWidth()
        Component.onCompleted: width = fittedWidth()
        onClicked: screen.close()
    }
}
