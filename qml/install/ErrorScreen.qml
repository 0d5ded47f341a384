import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The copy failed: what happened, in the user's language, and the way to another folder.
Item {
    id: screen
    width: 640
    height: 420
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    // The copy's own message.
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
            // The copy's failures in the user's language: our words are translated,
            // the paths and the system's reason stay as they came.
            readonly property var failures: [
                { pattern: /^cannot create folder (.*): (.*)$/, text: QT_TRANSLATE_NOOP("main", "Cannot create the folder %1: %2") },
                { pattern: /^cannot copy (.*) to (.*): (.*)$/, text: QT_TRANSLATE_NOOP("main", "Cannot copy %1 to %2: %3") },
                { pattern: /^cannot move (.*) into place: (.*)$/, text: QT_TRANSLATE_NOOP("main", "Cannot move %1 into place: %2") },
                { pattern: /^cannot write (.*): (.*)$/, text: QT_TRANSLATE_NOOP("main", "Cannot write %1: %2") }
            ]

            function failureText(error) {
                for (var i = 0; i < failures.length; ++i) {
                    var parts = error.match(failures[i].pattern)
                    if (!parts)
                        continue
                    var text = qsTranslate("main", failures[i].text)
                    for (var j = 1; j < parts.length; ++j)
                        text = text.arg(parts[j])
                    return text
                }
                return error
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
                    text: qsTranslate("main", "The files could not be copied to the installation folder.") + DataManager.emptyString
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
                    text: failureText(screen.error) + DataManager.emptyString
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
