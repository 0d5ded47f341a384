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

            // The message in the user's language, with the path it is about and the
            // system's reason picked out of it.
            function failure(error) {
                for (var i = 0; i < failures.length; ++i) {
                    var parts = error.match(failures[i].pattern)
                    if (!parts)
                        continue
                    var text = qsTranslate("main", failures[i].text)
                    for (var j = 1; j < parts.length; ++j)
                        text = text.arg(parts[j])
                    return { text: text, path: parts[1], reason: parts[parts.length - 1] }
                }
                return { text: error, path: "", reason: error }
            }
            readonly property var shown: failure(screen.error + DataManager.emptyString)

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
                    text: qsTranslate("main", "The files could not be copied to the installation folder.") + DataManager.emptyString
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
                        text: shown.text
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
