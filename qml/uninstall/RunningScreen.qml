import QtQuick 2.15
import ORV.DataManager 1.0
import "."

// The client is running: the removal cannot go on; both buttons leave.
Item {
    id: screen
    anchors.fill: parent

    readonly property Item primary: cancelButton

    signal close()

    Illustration { x: 87; source: "qrc:/image/uninstallLog2.png" }
    Title {
        id: runningTitle
        x: 269
        y: 153
        text: qsTranslate("main", "Check that Orv is running!") + DataManager.emptyString
    }
    Subtitle {
        x: 269
        anchors.top: runningTitle.bottom
        anchors.topMargin: 16
        text: qsTranslate("main", "Uninstallation cannot continue!") + DataManager.emptyString
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 301
        spacing: 30
        OutlineButton {
            id: determineButton
            objectName: "determineButton"
            btText: qsTranslate("main", "Determine") + DataManager.emptyString
            onBtTextChanged: fitWith(cancelButton)
            Component.onCompleted: fitWith(cancelButton)
            onClicked: screen.close()
        }
        SolidButton {
            id: cancelButton
            objectName: "cancelButton"
            btText: qsTranslate("main", "Cancel") + DataManager.emptyString
            onBtTextChanged: fitWith(determineButton)
            Component.onCompleted: fitWith(determineButton)
            onClicked: screen.close()
        }
    }
}
