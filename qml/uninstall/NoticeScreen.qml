import QtQuick 2.15
import ORV.DataManager 1.0
import ORV.RemovalSequence 1.0
import "."

// Shown instead of the farewell when there is nothing this program may remove.
Item {
    id: screen
    anchors.fill: parent

    property int verdict: RemovalSequence.Ready
    property string folder: ""

    readonly property Item primary: noticeButton

    signal close()

    Illustration { x: 87; source: "qrc:/image/uninstallLog2.png" }
    Title {
        id: noticeTitle
        objectName: "noticeTitle"
        x: 269
        y: 153
        text: (screen.verdict === RemovalSequence.AlreadyRunning ? qsTranslate("main", "Uninstall is already running!")
               : screen.verdict === RemovalSequence.NoInstallation ? qsTranslate("main", "OrvVPN is not installed here!")
               : qsTranslate("main", "This folder is kept!")) + DataManager.emptyString
    }
    // A long path keeps its start and its end, on one line of the text.
    TextMetrics {
        id: shownFolder
        font.family: "Microsoft YaHei UI"
        font.pointSize: 11 / DataManager.getDpiScale()
        elide: Text.ElideMiddle
        elideWidth: 300
        text: screen.folder
    }
    Subtitle {
        objectName: "noticeText"
        x: 269
        anchors.top: noticeTitle.bottom
        anchors.topMargin: 16
        textFormat: Text.PlainText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.description: screen.folder
        text: (screen.verdict === RemovalSequence.AlreadyRunning
               ? qsTranslate("main", "Finish the uninstallation that is already open first.")
               : screen.verdict === RemovalSequence.NoInstallation
               ? qsTranslate("main", "There is nothing to uninstall in %1.").arg(shownFolder.elidedText)
               : qsTranslate("main", "%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.")
                 .arg(shownFolder.elidedText)) + DataManager.emptyString
    }
    SolidButton {
        id: noticeButton
        objectName: "noticeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 301
        btText: qsTranslate("main", "Determine") + DataManager.emptyString
        onBtTextChanged: width = fittedWidth()
        Component.onCompleted: width = fittedWidth()
        onClicked: screen.close()
    }
}
