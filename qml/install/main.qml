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
    // How the installation failed (an InstallSequence outcome) and the reason it gave.
    property int copyOutcome: InstallSequence.Installed
    property string copyError: ""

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

    function preflightText(check) {
        switch (check.reason) {
        case "relative": return qsTr("Please enter a full folder path for the installation.")
        case "forbidden": return qsTr("This folder cannot hold the installation: it is a system or home folder.")
        case "distribution": return qsTr("Please choose a folder outside the folder this installer runs from.")
        case "foreign": return qsTr("This folder is not empty and holds no earlier installation. Please choose an empty folder.")
        case "characters": return qsTr("The folder path may not contain = : % or control characters.")
        case "notWritable": return qsTr("This folder cannot be written to.")
        case "entries": return qsTr("The menu and autostart entries cannot be written.")
        case "space": return qsTr("Not enough free space: %1 needed, %2 available.").arg(check.neededText).arg(check.availableText)
        case "unsafe": return qsTr("Another account owns or can change this folder or a folder above it.")
        }
        return check.message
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

    function startSequence() {
        installState = "copying"
        copyOutcome = InstallSequence.Installed
        copyError = ""
        installingScreen.progressValue = 0
        installingScreen.bytesDone = 0
        installingScreen.bytesTotal = 0
        copyPercent = 0
        sequence.start(root.installPath, initialScreen.languageIndex, root.autoStartChecked, root.shortcutChecked, root.http)
        showOnly(installingScreen)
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
        onBytesCopied: {
            installingScreen.bytesDone = done
            installingScreen.bytesTotal = total
        }
        onProgress: root.copyPercent = percent
        onFinished: {
            if (root.installState !== "copying")
                return
            if (outcome === InstallSequence.Installed) {
                root.installState = "done"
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
            progressTimer.start()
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

    // The copy's own progress, whole percent of its bytes.
    property int copyPercent: 0

    // Paces the bar and the slides: a tick each 50 ms, 100 ticks to the end. The bar
    // shows the smaller of that pace and the copy's real progress, so that it never runs
    // ahead of the work; it reaches 100 % only once the installation is complete.
    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 50
        repeat: true
        running: false
        property int pace: 0
        onRunningChanged: if (running) pace = 0
        onTriggered: {
            var work = root.installState === "done" ? 100 : Math.min(root.copyPercent, 99)
            var value = Math.min(pace, work)
            installingScreen.progressValue = value
            installingScreen.percentText = value + "%"
            installingScreen.slide = pace < 35 ? 1 : pace < 70 ? 2 : 3
            if (value === 100) {
                root.showOnly(finishScreen)
                stop()
            }
            pace = Math.min(pace + 1, 100)
        }
    }

    FinishScreen {
        id: finishScreen
        objectName: "finishScreen"
        ready: root.installState === "done"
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
        outcome: root.copyOutcome
        error: root.copyError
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
