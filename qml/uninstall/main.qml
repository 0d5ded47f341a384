import QtQuick 2.15
import ORV.VoHttpManager 1.0
import ORV.Operating 1.0
import ORV.DataManager 1.0
import ORV.RemovalSequence 1.0
import "."
import "ORV"

// The uninstaller: a 640 x 420 card on which its screens replace one another
// (farewell, client still running, removal, feedback). The removal steps are started
// by "Cruelly leave"; the install folder goes when the feedback is committed or the
// window is closed after the removal. The steps themselves are RemovalSequence's; when
// it finds nothing it may remove, a notice screen says so instead of the farewell.
// This document holds that state and wires the screens to it.
WindowFrame {
    id: root
    pinnedHeight: 420

    property bool doUnInstallFlag: false

    signal showWindows()

    onWidthChanged: console.debug("mainWindow width changed")
    onScaleChanged: console.debug("scale:", scale)

    function onDTWidthChanged(width) {
        console.debug("qml width:", width)
    }

    onCloseRequested: {
        if (root.doUnInstallFlag)
            root.deleteInstallFolder()
        root.closeWindows()
    }

    function showOnly(screen) {
        farewellScreen.visible = screen === farewellScreen
        runningScreen.visible = screen === runningScreen
        removalScreen.visible = screen === removalScreen
        feedbackScreen.visible = screen === feedbackScreen
        noticeScreen.visible = screen === noticeScreen
        // The control that had the focus may be gone with its screen.
        if (screen !== feedbackScreen)
            root.forceActiveFocus()
    }

    Component.onCompleted: {
        var state = removal.prepare()
        if (state !== RemovalSequence.Ready) {
            noticeScreen.verdict = state
            noticeScreen.folder = removal.folder()
            showOnly(noticeScreen)
        }
    }

    function doUnInstall() {
        showOnly(removalScreen)
        progressTimer.start()
        removal.removeEntries(http)
        doUnInstallFlag = true
    }

    function deleteInstallFolder() {
        removal.removeFolder()
    }

    VoHttpManager {
        id: http
        objectName: "http"
        Component.onCompleted: getDomainNameFromWeb()
        onFeedBackStatus: root.closeWindows()
    }

    Operating {
        id: operating
        objectName: "operating"
    }

    RemovalSequence {
        id: removal
        objectName: "removal"
    }

    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 10
        repeat: true
        onTriggered: {
            removalScreen.percentText = removalScreen.progressValue + "%"
            removalScreen.progressValue += 1
            if (removalScreen.progressValue === 100) {
                root.showOnly(feedbackScreen)
                stop()
            }
        }
    }

    FarewellScreen {
        id: farewellScreen
        objectName: "farewellScreen"
        onLeave: {
            if (removal.clientRunning())
                root.showOnly(runningScreen)
            else
                root.doUnInstall()
        }
        onStay: root.closeWindows()
    }

    RunningScreen {
        id: runningScreen
        objectName: "runningScreen"
        visible: false
        onClose: root.closeWindows()
    }

    NoticeScreen {
        id: noticeScreen
        objectName: "noticeScreen"
        visible: false
        onClose: root.closeWindows()
    }

    RemovalScreen {
        id: removalScreen
        objectName: "removalScreen"
        visible: false
    }

    FeedbackScreen {
        id: feedbackScreen
        objectName: "feedbackScreen"
        visible: false
        tabChain: root.tabChain
        onComplain: {
            http.feedBack(reasons, comment, "0", "", "", "", "")
            root.deleteInstallFolder()
        }
    }
}
