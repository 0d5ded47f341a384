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
    // The reasons the removal gives in its own words, for the catalogue; the system's
    // words stay as they are.
    readonly property var knownReasons: [
        QT_TRANSLATE_NOOP("main", "a mounted file system, left in place"),
        QT_TRANSLATE_NOOP("main", "not a folder that can be removed"),
        QT_TRANSLATE_NOOP("main", "a system folder"),
        QT_TRANSLATE_NOOP("main", "a home folder"),
        QT_TRANSLATE_NOOP("main", "a folder that holds a home folder")
    ]

    // Each as its path, shortened in the middle, and why, in the user's language.
    Column {
        objectName: "leftBehind"
        x: 269
        anchors.top: resultText.bottom
        anchors.topMargin: 8
        width: 340
        spacing: 4
        Repeater {
            model: screen.failures.slice(0, 4)
            Column {
                width: 340
                readonly property int cut: modelData.lastIndexOf(": ")
                readonly property string path: cut < 0 ? "" : modelData.substring(0, cut)
                readonly property string reason: cut < 0 ? modelData : modelData.substring(cut + 2)
                Accessible.role: Accessible.StaticText
                Accessible.name: path + " " + reasonText.text
                Text {
                    objectName: "leftBehindPath"
                    width: 340
                    visible: text !== ""
                    elide: Text.ElideMiddle
                    text: parent.path
                    color: "#e6fff7"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 10 / DataManager.getDpiScale()
                }
                Text {
                    id: reasonText
                    objectName: "leftBehindReason"
                    width: 340
                    elide: Text.ElideRight
                    text: qsTranslate("main", parent.reason) + DataManager.emptyString
                    color: "#ffe0b2"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 9 / DataManager.getDpiScale()
                }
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
