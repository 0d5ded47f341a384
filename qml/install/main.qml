import QtQuick 2.15
import QtQuick.Window 2.15
import ORV.VoHttpManager 1.0
import ORV.Operating 1.0
import ORV.InstallSequence 1.0
import ORV.DataManager 1.0
import "."
import "ORV"

// The installer: a 640 x 420 card whose screens replace one another (initial,
// installing, finish, failure) and a 640 x 100 path panel under it. This document holds
// the installation's state and wires the screens to it.
WindowFrame {
    id: root
    pinnedHeight: 520
    // The card, and the path panel under it while it is open.
    shownHeight: pathPanel.visible ? 520 : 420
    tabScope: stopDialog.visible ? stopDialog : root
    primary: stopDialog.visible ? null
             : initialScreen.visible ? initialScreen.primary
             : finishScreen.visible ? finishScreen.primary
             : errorScreen.visible ? errorScreen.primary : null

    property var languageList: ["English", "中文繁體", "Indonesia", "Русский", "Deutsch", "한국어", "français", "España"]
    readonly property bool linux: DataManager.getSystemType() === "linux"
    readonly property string defaultInstallPath: configuredInstallPath !== "" ? configuredInstallPath
                                                 : linux ? "/opt/OrvVPN" : "C:\\Program Files\\OrvVPN"

    // The path panel's choices; until the panel is first shown these hold the defaults
    // (the ones Install was started with, when it was restarted as administrator).
    property string installPath: defaultInstallPath
    property bool autoStartChecked: configuredAutoStart
    property bool shortcutChecked: configuredShortcut

    // "idle" before "Quick Install", then "copying" until the background copy has
    // ended with "done" or "failed". The finish screen waits for "done"; the program's
    // entry reads this to leave an unfinished install folder without a settings file.
    property string installState: "idle"
    // How the installation failed (an InstallSequence outcome), the reason it gave (in
    // English, for the log) and what the sequence says it is about (path and detail).
    property int copyOutcome: InstallSequence.Installed
    property string copyError: ""
    property var copyFailure: ({})

    onCloseRequested: requestClose()

    // The close button, Escape and the window system's close: while the files are being
    // copied the window stays and asks whether to stop.
    function requestClose() {
        if (root.installState === "copying")
            stopDialog.open()
        else
            root.closeWindows()
    }

    // A copy that ends while the question is up leaves nothing to stop.
    onInstallStateChanged: {
        if (installState !== "copying" && stopDialog.visible && !stopDialog.stopping)
            stopDialog.keepInstalling()
    }

    Connections {
        target: root.Window.window
        function onClosing(close) {
            if (root.installState !== "copying")
                return
            close.accepted = false
            stopDialog.open()
        }
    }

    function showOnly(screen) {
        initialScreen.visible = screen === initialScreen
        installingScreen.visible = screen === installingScreen
        finishScreen.visible = screen === finishScreen
        errorScreen.visible = screen === errorScreen
        pathPanel.visible = false
        // The focus moves into the new screen, to its main button where it has one.
        if (screen.primary)
            screen.primary.forceActiveFocus()
        else
            root.forceActiveFocus()
    }

    Component.onCompleted: initialScreen.primary.forceActiveFocus()

    // Why "Quick Install" refused the chosen folder, shown on the initial screen.
    property var preflightCheck: null
    readonly property string preflightMessage: preflightCheck && !preflightCheck.ok
                                               ? preflightText(preflightCheck) + elevationText(preflightCheck)
                                                 + DataManager.emptyString : ""
    readonly property bool canElevate: preflightCheck !== null && !preflightCheck.ok && preflightCheck.canElevate

    // Sizes in megabytes of 10^6 bytes, like every size the screens show.
    function megabytes(bytes) {
        return qsTranslate("main", "%1 MB").arg((bytes / 1000000).toFixed(1))
    }

    function preflightText(check) {
        switch (check.reason) {
        case "relative": return qsTr("Please enter a full folder path for the installation.")
        case "forbidden": return qsTr("This folder cannot hold the installation: it is a system or home folder.")
        case "distribution": return qsTr("Please choose a folder outside the folder this installer runs from.")
        case "foreign": return qsTr("This folder is not empty and holds no earlier installation. Please choose an empty folder.")
        case "characters": return qsTr("The folder path may not contain = : % or control characters.")
        case "notWritable": return qsTr("This folder cannot be written to.")
        case "entries": return qsTr("The menu and autostart entries cannot be written.")
        case "space": return qsTr("Not enough free space: %1 needed, %2 available.").arg(megabytes(check.needed)).arg(megabytes(check.available))
        case "unsafe": return qsTr("Another account owns or can change this folder or a folder above it.")
        case "nameTooLong": return qsTr("The folder name is too long.")
        }
        return check.message
    }

    // Why the installation did not start or did not complete, in the user's language.
    function failureText(outcome, failure) {
        switch (outcome) {
        case InstallSequence.Refused:
        case InstallSequence.NoSpace:
            return failure.check ? preflightText(failure.check) : qsTr("This folder cannot hold the installation.")
        case InstallSequence.Busy:
            return qsTr("Another Install or Uninstall is working on this folder.")
        case InstallSequence.RecordFailed:
            return qsTr("The run scripts and the installation record could not be written.")
        case InstallSequence.SwapFailed:
            return qsTr("The new installation could not be moved into place.")
        case InstallSequence.EntriesFailed:
            return qsTr("The installation is in place, but its menu and autostart entries could not all be made.")
        }
        return qsTr("The files could not be copied to the installation folder.")
    }

    // Why no administrator is offered where one could have gone on.
    function elevationText(check) {
        return check.noElevation ? " " + qsTr("Install cannot restart as administrator from this folder: %1").arg(check.noElevation)
                                 : ""
    }

    // Checks the chosen folder; true when the installation may start.
    function passesPreflight() {
        root.preflightCheck = sequence.preflight(root.installPath, root.autoStartChecked, root.shortcutChecked)
        return root.preflightCheck.ok
    }

    // Once "Quick Install" has checked the choices, every change of them is checked again,
    // so that a refusal on show is always about the choices shown.
    function recheck() {
        if (root.preflightCheck !== null && root.installState !== "copying")
            root.passesPreflight()
    }
    onInstallPathChanged: recheck()
    onAutoStartCheckedChanged: recheck()
    onShortcutCheckedChanged: recheck()

    // The installing screen shows first: a failure the sequence reports at once (a
    // refusal, a busy folder) replaces it with the error screen.
    function startSequence() {
        installState = "copying"
        copyOutcome = InstallSequence.Installed
        copyError = ""
        copyFailure = {}
        installingScreen.reset()
        showOnly(installingScreen)
        progressTimer.start()
        sequence.start(root.installPath, initialScreen.languageIndex, root.autoStartChecked, root.shortcutChecked, root.http)
    }

    // The API client starts network work as it is built (public IP, then discovery once
    // completed), none of which the first frame needs: it is built right after that frame,
    // or after a second if the window never draws one (e.g. started minimised).
    property VoHttpManager http: null
    property bool licenseReady: false

    function createHttp() {
        if (http === null)
            http = httpComponent.createObject(root)
    }

    Component {
        id: httpComponent
        VoHttpManager {
            objectName: "http"
            Component.onCompleted: {
                getDomainNameFromWeb()
                getLocalLanguage()
            }
            onDomainNameFromWebStatus: {
                checkRegion()
                getInitInfo()
            }
            onInitSystemStatus: root.licenseReady = true
            onSendDefaultLanguage: {
                DataManager.changeLanguage(language)
                initialScreen.showLanguage(language)
            }
        }
    }

    Connections {
        target: hostWindow
        enabled: root.http === null
        function onFirstFrameShown() { Qt.callLater(root.createHttp) }
    }

    Timer {
        interval: 1000
        running: root.http === null
        onTriggered: root.createHttp()
    }

    Operating {
        id: operating
        objectName: "operating"
    }

    InstallSequence {
        id: sequence
        objectName: "sequence"
        onBytesCopied: installingScreen.copied(done, total)
        onFinished: {
            if (root.installState !== "copying")
                return
            if (outcome === InstallSequence.Installed) {
                root.installState = "done"
                installingScreen.complete()
                finishDelay.start()
                return
            }
            progressTimer.stop()
            if (outcome === InstallSequence.Cancelled) {
                root.installState = "cancelled"
                root.showOnly(initialScreen)
                return
            }
            root.installState = "failed"
            root.copyOutcome = outcome
            root.copyError = reason
            root.copyFailure = sequence.failure()
            root.showOnly(errorScreen)
        }
    }

    InitialScreen {
        id: initialScreen
        objectName: "initialScreen"
        languageList: root.languageList
        preflightMessage: root.preflightMessage
        canElevate: root.canElevate
        licenseReady: root.licenseReady
        pathOpen: pathPanel.visible
        onQuickInstall: {
            if (!root.passesPreflight())
                return
            root.startSequence()
        }
        onElevate: {
            if (sequence.restartAsAdministrator(root.installPath, root.autoStartChecked, root.shortcutChecked))
                root.closeWindows()
        }
        onOpenLicense: operating.openUrl(DataManager.getDomainName() + DataManager.getPrivacyPolicyUrl())
        onTogglePath: pathPanel.visible = !pathPanel.visible
    }

    PathPanel {
        id: pathPanel
        objectName: "pathPanel"
        y: 420
        path: root.installPath
        autoStart: root.autoStartChecked
        shortcut: root.shortcutChecked
        onPathEdited: root.installPath = path
        onAutoStartEdited: root.autoStartChecked = checked
        onShortcutEdited: root.shortcutChecked = checked
        onFocusLeft: root.forceActiveFocus()
    }

    InstallingScreen {
        id: installingScreen
        objectName: "installingScreen"
        visible: false
        dpiScale: root.dpiScale
    }

    // Turns the slides while the files are copied and keeps the time left up to date;
    // the bar itself follows the bytes copied.
    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 250
        repeat: true
        running: false
        property int ticks: 0
        onRunningChanged: if (running) ticks = 0
        onTriggered: {
            ++ticks
            installingScreen.slide = 1 + Math.floor(ticks / 14) % 3
            installingScreen.tick()
        }
    }

    // The full bar stays a moment before the finish screen replaces it.
    Timer {
        id: finishDelay
        interval: 400
        onTriggered: {
            progressTimer.stop()
            if (root.installState === "done" && installingScreen.visible)
                root.showOnly(finishScreen)
        }
    }

    FinishScreen {
        id: finishScreen
        objectName: "finishScreen"
        ready: root.installState === "done"
        folder: root.installPath
        onClose: root.requestClose()
        onTryNow: {
            root.http.pushLog("start", "", "", "")
            operating.doOtherExe(root.installPath + (root.linux ? "/OrvRun.sh" : "/ORV.exe"), [])
            root.hideWindows()
            quitTimer.start()
        }
    }

    // The "start" report is still on its way when the client starts; quitting at once
    // would drop it with the window's network manager.
    Timer {
        id: quitTimer
        interval: 1000
        onTriggered: Qt.quit()
    }

    ErrorScreen {
        id: errorScreen
        objectName: "errorScreen"
        tabChain: root.tabChain
        reason: root.failureText(root.copyOutcome, root.copyFailure) + DataManager.emptyString
        path: root.copyFailure.path !== undefined ? root.copyFailure.path : ""
        detail: root.copyFailure.detail !== undefined ? root.copyFailure.detail : root.copyError
        onChooseAnother: {
            root.installState = "idle"
            root.showOnly(initialScreen)
            pathPanel.focusPath()
        }
        onClose: root.requestClose()
    }

    StopDialog {
        id: stopDialog
        objectName: "stopDialog"
        dpiScale: root.dpiScale
        onStopRequested: sequence.cancel()
    }

    // After "Stop" the window closes once the installation has been undone; one that was
    // already complete goes on to the finish screen.
    Connections {
        target: sequence
        enabled: stopDialog.stopping
        function onFinished(outcome, error) {
            stopDialog.keepInstalling()
            if (outcome !== InstallSequence.Installed)
                root.closeWindows()
        }
    }
}
