import QtQuick 2.15
import ORV.DataManager 1.0
import ORV.InstallSequence 1.0
import "."
import "ORV"

// The installation failed: which step, in the user's language, the system's reason first,
// the path it concerns, and the way to another folder.
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // The sequence's outcome and its reason: "<what> <path>: <the system's words>".
    property int outcome: InstallSequence.CopyFailed
    property string error: ""

    // Built with the screen.
    property Item primary: null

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

            // Every failure the sequence reports ends in the system's own words after the
            // last ": "; what stands before names the step and its path.
            function failure(error) {
                var cut = error.lastIndexOf(": ")
                if (cut < 0)
                    return { path: "", reason: error }
                return { path: error.substring(0, cut), reason: error.substring(cut + 2) }
            }
            readonly property var shown: failure(screen.error)

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 96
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
                // The reason first; the path, elided in the middle, under it.
                Text {
                    objectName: "errorReason"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: shown.reason
                    color: "#ffe0b2"
                    font.family: "Microsoft YaHei UI"
                    font.bold: true
                    font.pointSize: 11 / screen.dpiScale
                }
                Text {
                    objectName: "errorPath"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: shown.path !== ""
                    elide: Text.ElideMiddle
                    text: shown.path
                    color: "#d8f3ec"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 10 / screen.dpiScale
                }
                // The whole message, to select and copy, scrolled when it is long.
                Flickable {
                    width: parent.width
                    height: 40
                    clip: true
                    contentHeight: detail.contentHeight
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: detail
                        objectName: "errorDetail"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WrapAnywhere
                        text: screen.error
                        color: "#d8f3ec"
                        selectionColor: "#80ffffff"
                        font.family: "Microsoft YaHei UI"
                        font.pointSize: 9 / screen.dpiScale
                    }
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
