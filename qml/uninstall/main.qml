import QtQuick 2.15
import QtQuick.Window 2.15
import ORV.VoHttpManager 1.0
import ORV.Operating 1.0
import ORV.DataManager 1.0
import ORV.RemovalSequence 1.0
import "."
import "ORV"

// The uninstaller: a 640 x 420 card on which its screens replace one another
// (farewell, client still running, removal, feedback, result). The removal steps are
// started by "Cruelly leave"; the install folder goes, on a worker thread, when the
// feedback is committed or skipped or the window is closed after the removal. The steps themselves are RemovalSequence's; when
// it finds nothing it may remove, a notice screen says so instead of the farewell.
// This document holds that state and wires the screens to it.
WindowFrame {
    id: root
    pinnedHeight: 420
    tabScope: leaveDialog.visible ? leaveDialog : root
    // Return on the feedback screen belongs to the comment box.
    primary: leaveDialog.visible || feedbackScreen.visible ? null
             : farewellScreen.visible ? farewellScreen.primary
             : runningScreen.visible ? runningScreen.primary
             : noticeScreen.visible ? noticeScreen.primary
             : resultScreen.visible ? resultScreen.primary : null

    property bool doUnInstallFlag: false

    signal showWindows()

    onWidthChanged: console.debug("mainWindow width changed")
    onScaleChanged: console.debug("scale:", scale)

    function onDTWidthChanged(width) {
        console.debug("qml width:", width)
    }

    // The close button and the window system's close: a typed comment is not thrown away
    // without asking.
    onCloseRequested: {
        if (feedbackScreen.visible && feedbackScreen.typed && feedbackScreen.sending === "")
            leaveDialog.open()
        else
            leave()
    }

    function leave() {
        if (root.doUnInstallFlag)
            root.deleteInstallFolder()
        root.closeWindows()
    }

    Connections {
        target: root.Window.window
        function onClosing(close) {
            if (!feedbackScreen.visible || !feedbackScreen.typed || feedbackScreen.sending !== "")
                return
            close.accepted = false
            leaveDialog.open()
        }
    }

    function showOnly(screen) {
        farewellScreen.visible = screen === farewellScreen
        runningScreen.visible = screen === runningScreen
        removalScreen.visible = screen === removalScreen
        feedbackScreen.visible = screen === feedbackScreen
        noticeScreen.visible = screen === noticeScreen
        resultScreen.visible = screen === resultScreen
        // The focus moves into the new screen, to its main control where it has one.
        if (screen.primary)
            screen.primary.forceActiveFocus()
        else
            root.forceActiveFocus()
    }

    Component.onCompleted: {
        var state = removal.prepare()
        if (state !== RemovalSequence.Ready) {
            noticeScreen.verdict = state
            noticeScreen.folder = removal.folder()
            showOnly(noticeScreen)
        } else {
            showOnly(farewellScreen)
        }
    }

    function doUnInstall() {
        showOnly(removalScreen)
        progressTimer.start()
        removal.removeEntries(http)
        doUnInstallFlag = true
    }

    // Once only; the job runs on while the feedback is sent.
    function deleteInstallFolder() {
        if (folderState === "")
            folderState = "removing"
        removal.start()
    }

    // "" before the folder's removal, then "removing" and "removed".
    property string folderState: ""
    // The result waits for the folder: meanwhile the removal screen shows its progress.
    property var pendingResult: null

    // The result: what is left of the installation, if anything.
    function finish(thanked) {
        if (folderState === "removing") {
            pendingResult = { thanked: thanked }
            removalScreen.progressValue = Math.floor(100 * folderDone / folderTotal)
            removalScreen.percentText = removalScreen.progressValue + "%"
            showOnly(removalScreen)
            return
        }
        resultScreen.failures = removal.failures()
        resultScreen.thanked = thanked
        showOnly(resultScreen)
    }

    VoHttpManager {
        id: http
        objectName: "http"
        Component.onCompleted: getDomainNameFromWeb()
        onDomainNameFromWebStatus: console.debug("onDomainNameFromWebStatus success!")
        onFeedBackStatus: {
            console.debug(status ? "onFeedBackStatus success!" : "onFeedBackStatus failed!")
            if (feedbackScreen.sending !== "sending")
                return
            if (status)
                root.finish(true)
            else
                feedbackScreen.sending = "failed"
        }
        // An HTTP status other than success, a network error or no answer in time.
        onGetHttpCode: {
            if (type === "feedback" && feedbackScreen.sending === "sending")
                feedbackScreen.sending = "failed"
        }
        onSendTimeOutInterface: {
            if (interfaceType === "feedback" && feedbackScreen.sending === "sending")
                feedbackScreen.sending = "failed"
        }
    }

    Operating {
        id: operating
        objectName: "operating"
    }

    RemovalSequence {
        id: removal
        objectName: "removal"
        onProgress: {
            if (root.folderState === "") {
                root.removalDone = done
                root.removalTotal = total
                return
            }
            root.folderDone = done
            root.folderTotal = Math.max(1, total)
            if (root.pendingResult !== null) {
                removalScreen.progressValue = Math.floor(100 * done / root.folderTotal)
                removalScreen.percentText = removalScreen.progressValue + "%"
            }
        }
        onFinished: {
            root.folderState = "removed"
            if (root.pendingResult !== null) {
                var pending = root.pendingResult
                root.pendingResult = null
                root.finish(pending.thanked)
            }
        }
    }

    // Steps of the removal done, out of their total; then the folder's entries removed.
    property int removalDone: 0
    property int removalTotal: 1
    property int folderDone: 0
    property int folderTotal: 1

    // Paces the bar: a tick each 10 ms, 100 ticks to the end. The bar shows the smaller
    // of that pace and the removal's real progress, so that it never runs ahead of the
    // work; at 100 the feedback screen follows.
    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 10
        repeat: true
        property int pace: 0
        onTriggered: {
            var work = Math.floor(100 * root.removalDone / root.removalTotal)
            removalScreen.percentText = removalScreen.progressValue + "%"
            pace = Math.min(pace + 1, 100)
            removalScreen.progressValue = Math.min(pace, work)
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
        onLeaveField: root.forceActiveFocus()
        // Also a retry after a failure; the folder's removal starts once.
        onComplain: {
            sending = "sending"
            http.feedBack(reasons, comment, "0", "", "", "", "")
            root.deleteInstallFolder()
        }
        onSkip: {
            root.deleteInstallFolder()
            root.finish(false)
        }
    }

    ResultScreen {
        id: resultScreen
        objectName: "resultScreen"
        visible: false
        onClose: root.closeWindows()
    }

    LeaveDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        onLeave: root.leave()
    }
}
