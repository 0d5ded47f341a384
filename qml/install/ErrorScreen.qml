import QtQuick 2.15
import ORV.DataManager 1.0
import ORV.InstallSequence 1.0
import "."
import "ORV"

// The installation failed: which step, in the user's language, the reason as it came,
// and the way to another folder.
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // The sequence's outcome and its reason (paths and the system's words).
    property int outcome: InstallSequence.CopyFailed
    property string error: ""

    signal chooseAnother()
    signal close()

    // Built the first time the screen is shown.
    Loader {
        anchors.fill: parent
        active: parent.visible || status === Loader.Ready
        sourceComponent: Item {
            function outcomeText(outcome) {
                switch (outcome) {
                case InstallSequence.RecordFailed:
                    return qsTranslate("main", "The run scripts and the installation record could not be written.")
                case InstallSequence.SwapFailed:
                    return qsTranslate("main", "The new installation could not be moved into place.")
                case InstallSequence.EntriesFailed:
                    return qsTranslate("main", "The installation is in place, but its menu and autostart entries could not all be made.")
                }
                return qsTranslate("main", "The files could not be copied to the installation folder.")
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 110
                width: 560
                spacing: 14
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTranslate("main", "Installation Failed") + DataManager.emptyString
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.bold: true
                    font.pointSize: 20 / screen.dpiScale
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    objectName: "errorText"
                    text: outcomeText(screen.outcome) + DataManager.emptyString
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 12 / screen.dpiScale
                }
                Text {
                    objectName: "errorDetail"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideMiddle
                    text: screen.error
                    color: "#d8f3ec"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 10 / screen.dpiScale
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 290
                spacing: 24
                LightButton {
                    id: chooseAnotherButton
                    objectName: "chooseAnotherButton"
                    width: 200
                    height: 48
                    pointSize: 13 / screen.dpiScale
                    btText: qsTranslate("main", "Choose Another Folder") + DataManager.emptyString
                    onBtTextChanged: fitText(200, 50)
                    Component.onCompleted: fitText(200, 50)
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
