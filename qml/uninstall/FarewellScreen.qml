import QtQuick 2.15
import ORV.DataManager 1.0
import "."

// "Are you leaving me?": go on with the removal, or leave it.
Item {
    id: screen
    anchors.fill: parent

    // The highlighted button is the one Return presses: staying, the choice that changes nothing.
    readonly property Item primary: wrongButton

    signal leave()
    signal stay()

    Illustration { x: 128; source: "qrc:/image/uninstallLog1.png" }
    Title {
        x: 305
        y: 165
        width: 330
        text: qsTranslate("main", "Are you leaving me?") + DataManager.emptyString
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 301
        spacing: 30
        OutlineButton {
            id: leaveButton
            objectName: "leaveButton"
            btText: qsTranslate("main", "Cruelly leave") + DataManager.emptyString
            onBtTextChanged: fitWith(wrongButton)
            Component.onCompleted: fitWith(wrongButton)
            onClicked: screen.leave()
        }
        SolidButton {
            id: wrongButton
            objectName: "wrongButton"
            btText: qsTranslate("main", "Wrong point") + DataManager.emptyString
            onBtTextChanged: fitWith(leaveButton)
            Component.onCompleted: fitWith(leaveButton)
            onClicked: screen.stay()
        }
    }
}
