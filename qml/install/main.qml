import QtQuick 2.15
import QtQuick.Window 2.15
import ORV.VoHttpManager 1.0
import ORV.Operating 1.0
import ORV.InstallSequence 1.0
import ORV.DataManager 1.0
import "."
import "ORV"

// The installer: a 640 x 420 card whose screens replace one another (initial,
// installing, finish, failure) and a 640 x 100 path panel under it.
Rectangle {
    id: root
    color: "transparent"
    width: 640
    height: 520
    // Keys that no control takes come here: Tab moves through the controls, Escape is
    // the close button.
    focus: true
    Keys.onPressed: {
        if (tabChain.handle(event))
            return
        if (event.key === Qt.Key_Escape) {
            event.accepted = true
            root.requestClose()
        }
    }
    onWidthChanged: if (width !== 640) width = 640
    onHeightChanged: if (height !== 520) height = 520

    property real default_pix_density: 4.86589250847806
    property real scale: hostWindow.pixelDensity / default_pix_density
    readonly property real dpiScale: DataManager.getDpiScale()
    property var languageList: ["English", "中文繁體", "Indonesia", "Русский", "Deutsch", "한국어", "français", "España"]
    readonly property bool linux: DataManager.getSystemType() === "linux"
    readonly property string defaultInstallPath: configuredInstallPath !== "" ? configuredInstallPath
                                                 : linux ? "/opt/OrvVPN" : "C:\\Program Files\\OrvVPN"

    // The path panel's choices. The panel builds its fields the first time it is shown
    // (most users never open it); until then these hold the defaults.
    property string installPath: defaultInstallPath
    property bool autoStartChecked: true
    property bool shortcutChecked: true

    // "idle" before "Quick Install", then "copying" until the background copy has
    // ended with "done" or "failed". The finish screen waits for "done"; the program's
    // entry reads this to leave an unfinished install folder without a settings file.
    property string installState: "idle"
    property string copyError: ""

    signal send_drag(int x, int y)
    signal miniWindows()
    signal closeWindows()
    signal hideWindows()

    component LinkButton: DTNorButton {
        textColor: "white"
        pressedTextColor: "white"
        releaseTextColor: "white"
        pointSize: 11 / root.dpiScale
        textLeftMargin: 0
    }

    component CheckItem: Item {
        id: check
        property bool checked: true
        property string text: ""
        property bool tabStop: true
        height: 25
        width: label.contentWidth + 25
        Accessible.role: Accessible.CheckBox
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: checked
        Accessible.focusable: true
        Accessible.onToggleAction: check.checked = !check.checked
        Accessible.onPressAction: check.checked = !check.checked
        Keys.onSpacePressed: {
            if (!event.isAutoRepeat)
                check.checked = !check.checked
        }
        Image {
            width: 25
            height: 25
            fillMode: Image.Pad
            source: check.checked ? "qrc:/image/checkBoxHigh.png" : "qrc:/image/checkBoxNor.png"
        }
        Text {
            id: label
            x: 25
            anchors.verticalCenter: parent.verticalCenter
            text: check.text
            color: "white"
            font.family: "Microsoft YaHei UI"
            font.pixelSize: 14 * root.scale
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: check.checked = !check.checked
        }
        FocusMark {}
    }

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

    TabChain {
        id: tabChain
        scope: stopDialog.visible ? stopDialog : root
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

    function fitWidth(button, minimum, extra) {
        button.width = button.textLength() + extra > minimum ? button.textLength() + extra : minimum
    }

    function showOnly(screen) {
        initialScreen.visible = screen === initialScreen
        installingScreen.visible = screen === installingScreen
        finishScreen.visible = screen === finishScreen
        errorScreen.visible = screen === errorScreen
        pathPanel.visible = false
        // The control that had the focus may be gone with its screen.
        root.forceActiveFocus()
    }

    // Why "Quick Install" refused the chosen folder, shown on the initial screen.
    property var preflightCheck: null
    readonly property string preflightMessage: preflightCheck && !preflightCheck.ok
                                               ? preflightText(preflightCheck) + DataManager.emptyString : ""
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
        }
        return check.message
    }

    // Checks the chosen folder; true when the installation may start.
    function passesPreflight() {
        root.preflightCheck = sequence.preflight(root.installPath, root.autoStartChecked, root.shortcutChecked)
        return root.preflightCheck.ok
    }

    function startSequence() {
        installState = "copying"
        copyError = ""
        installingScreen.progressValue = 0
        sequence.start(root.installPath, languageBox.nowIndex, root.autoStartChecked, root.shortcutChecked, root.http)
        showOnly(installingScreen)
    }

    function doInstall() {
        startSequence()
    }

    function doInstallLinux() {
        startSequence()
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        property int pressX: 0
        property int pressY: 0
        onPressed: {
            pressX = mouse.x
            pressY = mouse.y
        }
        onPositionChanged: {
            if (pressed)
                root.send_drag(mouse.x - pressX, mouse.y - pressY)
        }
    }

    // The API client starts network work as it is built (public IP, then discovery once
    // completed), none of which the first frame needs: it is built right after that frame,
    // or after a second if the window never draws one (e.g. started minimised).
    property VoHttpManager http: null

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
            onInitSystemStatus: licenseButton.enabled = true
            onSendDefaultLanguage: {
                DataManager.changeLanguage(language)
                languageBox.nowIndex = language
                languageBox.textForShow = language >= 0 && language < languageList.length ? languageList[language] : ""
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
        onFinished: {
            if (root.installState !== "copying")
                return
            if (outcome === InstallSequence.Installed) {
                console.debug("copy over---------------------------------------->")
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
            root.copyError = reason
            root.showOnly(errorScreen)
        }
    }

    // Header, drawn over every screen.
    Image {
        id: card
        width: parent.width
        source: "image/bg.png"
        fillMode: Image.Pad
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
    }
    Image {
        id: headerLogo
        x: 23
        y: 13
        width: 40
        height: 38
        fillMode: Image.Pad
        source: "image/logoNew.png"
    }
    Text {
        anchors.left: headerLogo.right
        anchors.leftMargin: 15
        y: 19
        text: "OrvVPN"
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 14 / root.dpiScale
        font.weight: Font.DemiBold
        font.wordSpacing: 1.1
    }
    DTNorButton {
        objectName: "closeButton"
        x: 600
        y: 23
        width: 18
        height: 16
        btIcon: "qrc:/image/main_close.png"
        textVisible: false
        exitOpacity: 0.9
        hoverOpacity: 1
        Accessible.name: qsTr("Close") + DataManager.emptyString
        onClicked: root.requestClose()
    }
    DTNorButton {
        objectName: "miniButton"
        x: 566
        y: 22
        width: 22
        height: 17
        btIcon: "qrc:/image/mini.png"
        textVisible: false
        exitOpacity: 0.9
        hoverOpacity: 1
        Accessible.name: qsTr("Minimize") + DataManager.emptyString
        onClicked: root.miniWindows()
    }

    Item {
        id: initialScreen
        objectName: "initialScreen"
        width: 640
        height: 420

        Image {
            x: 257
            y: 101
            width: 127
            height: 128
            fillMode: Image.Pad
            source: "image/logo.png"
        }

        DTComboxNew {
            id: languageBox
            objectName: "languageBox"
            anchors.right: parent.right
            anchors.rightMargin: 88
            y: 18
            width: 90
            height: 25
            boxheight: 24
            popListWdith: 90
            popListHeight: 126
            positonY: 0
            popTopMargin: 5
            textSize: 10 / root.dpiScale
            dropDownImage: "qrc:/image/dropDown.png"
            sliderImage: "qrc:/image/slideBg.png"
            modelList: root.languageList
            Accessible.name: qsTr("Language") + DataManager.emptyString
            Accessible.description: textForShow
            nowIndex: DataManager.languageTypeTransToInt(DataManager.getSoftUseLanguage())
            textForShow: root.languageList[nowIndex]
            onTextForShowChanged: {
                var wanted = textLength() + 20 > 90 ? textLength() + 20 : 90
                width = wanted
                popListWdith = wanted
            }
            onSendData: DataManager.changeLanguage(index)
        }

        LightButton {
            id: quickInstallButton
            objectName: "quickInstallButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 259
            width: 182
            height: 48
            pointSize: 13 / root.dpiScale
            enabled: acceptBox.checked
            btText: qsTr("Quick Install") + DataManager.emptyString
            onBtTextChanged: root.fitWidth(quickInstallButton, 182, 50)
            Component.onCompleted: root.fitWidth(quickInstallButton, 182, 50)
            onClicked: {
                if (!acceptBox.checked || !root.passesPreflight())
                    return
                progressTimer.start()
                if (DataManager.getSystemType() === "linux")
                    root.doInstallLinux()
                else
                    root.doInstall()
            }
        }

        Text {
            objectName: "acceptHint"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 312
            width: 580
            visible: !acceptBox.checked
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Please accept the license agreement to install.") + DataManager.emptyString
            color: "white"
            font.family: "Microsoft YaHei UI"
            font.pointSize: 10 / root.dpiScale
        }

        Text {
            objectName: "preflightMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 312
            width: 580
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: text !== "" && acceptBox.checked
            text: root.preflightMessage
            color: "#ffe0b2"
            font.family: "Microsoft YaHei UI"
            font.pointSize: 10 / root.dpiScale
        }

        LinkButton {
            id: elevateButton
            objectName: "elevateButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 346
            height: 22
            visible: root.canElevate && acceptBox.checked
            btText: qsTr("Continue as administrator") + DataManager.emptyString
            onBtTextChanged: width = textLength() + 20
            Component.onCompleted: width = textLength() + 20
            onClicked: {
                if (sequence.restartAsAdministrator(root.installPath))
                    root.closeWindows()
            }
        }

        Row {
            x: 28
            y: 373
            spacing: 5
            CheckItem {
                id: acceptBox
                objectName: "acceptBox"
                text: qsTr("Accept") + DataManager.emptyString
            }
            LinkButton {
                id: licenseButton
                objectName: "licenseButton"
                width: 100
                height: 25
                enabled: false
                btText: qsTr("Orv license agreement") + DataManager.emptyString
                onBtTextChanged: width = textLength()
                Component.onCompleted: width = textLength()
                onClicked: operating.openUrl(DataManager.getDomainName() + DataManager.getPrivacyPolicyUrl())
            }
        }

        LinkButton {
            id: pathButton
            objectName: "pathButton"
            x: 524
            y: 373
            width: 98
            height: 25
            btText: qsTr("Custom path >") + DataManager.emptyString
            onBtTextChanged: {
                width = textLength() + pathArrow.width + 30
                anchors.right = initialScreen.right
                anchors.rightMargin = 30
            }
            Component.onCompleted: width = textLength() + pathArrow.width + 30
            onClicked: {
                pathPanel.visible = !pathPanel.visible
                pathArrow.rotation = pathPanel.visible ? 90 : 0
            }
            Image {
                id: pathArrow
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                source: "image/rightBg.png"
            }
        }
    }

    Rectangle {
        id: pathPanel
        objectName: "pathPanel"
        x: 0
        y: 420
        width: 640
        height: 100
        color: "#2a5f59"
        visible: false

        onVisibleChanged: {
            if (!visible && panelLoader.activeFocus)
                root.forceActiveFocus()
        }

        // Built the first time the panel is shown.
        Loader {
            id: panelLoader
            anchors.fill: parent
            active: parent.visible || status === Loader.Ready
            sourceComponent: Item {
                // Created on first use: the dialog module is costly to load and most users
                // never open it.
                Loader {
                    id: folderDialog
                    objectName: "folderDialog"
                    active: false
                    source: "FolderDialog.qml"
                    onLoaded: {
                        item.accepted.connect(function() {
                            var folder = localPath.fromUrl(item.fileUrl)
                            root.installPath = (folder.endsWith("/") ? folder.slice(0, -1) : folder) + "/OrvVPN"
                        })
                        open()
                    }
                    // Opens beside the current target, not in the folder Install runs from.
                    // The folder is set once the dialog shows: showing puts back the last one.
                    function open() {
                        if (!active) {
                            active = true
                            return
                        }
                        item.open()
                        item.folder = localPath.startFolder(root.installPath)
                    }
                }

                Row {
                    x: 28
                    y: 19
                    spacing: 10
                    DTLineEditNormal {
                        id: pathEdit
                        objectName: "pathEdit"
                        width: 482
                        height: 32
                        enterImage: "qrc:/image/lineEditBg.png"
                        exitImge: "qrc:/image/lineEditBg.png"
                        textLeftPadding: 10
                        pointSize: 11 / root.dpiScale
                        color: "white"
                        text: root.installPath
                        placeholderText: qsTr("Select Directory") + DataManager.emptyString
                        accessibleName: qsTr("Custom path >") + DataManager.emptyString
                        onTextChanged: root.installPath = text
                    }
                    LightButton {
                        id: browseButton
                        objectName: "browseButton"
                        width: 88
                        height: 32
                        radius: 3
                        pointSize: 11 / root.dpiScale
                        btText: qsTr("Browse") + DataManager.emptyString
                        onBtTextChanged: root.fitWidth(browseButton, 88, 40)
                        Component.onCompleted: root.fitWidth(browseButton, 88, 40)
                        onWidthChanged: pathEdit.width = 584 - 10 - width
                        onClicked: folderDialog.open()
                    }
                }

                Row {
                    x: 24
                    y: 66
                    spacing: 30
                    CheckItem {
                        id: autoStartBox
                        objectName: "autoStartBox"
                        checked: root.autoStartChecked
                        onCheckedChanged: root.autoStartChecked = checked
                        text: qsTr("Start Up Automatically") + DataManager.emptyString
                    }
                    CheckItem {
                        id: shortcutBox
                        objectName: "shortcutBox"
                        checked: root.shortcutChecked
                        onCheckedChanged: root.shortcutChecked = checked
                        text: qsTr("Create Shortcut") + DataManager.emptyString
                    }
                }
            }
        }
    }

    InstallingScreen {
        id: installingScreen
        objectName: "installingScreen"
        visible: false
        dpiScale: root.dpiScale
    }

    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 50
        repeat: true
        running: false
        onTriggered: {
            var value = installingScreen.progressValue
            installingScreen.percentText = value + "%"
            // The bar waits at 99 % until the copy has ended.
            if (value === 99 && root.installState !== "done")
                return
            if (value === 0)
                installingScreen.slide = 1
            else if (value === 35)
                installingScreen.slide = 2
            else if (value === 70)
                installingScreen.slide = 3
            else if (value === 100) {
                root.showOnly(finishScreen)
                stop()
            }
            installingScreen.progressValue = value + 1
        }
    }

    Item {
        id: finishScreen
        objectName: "finishScreen"
        width: 640
        height: 420
        visible: false

        // Built the first time the screen is shown.
        Loader {
            anchors.fill: parent
            active: parent.visible || status === Loader.Ready
            sourceComponent: Item {
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 97
                    width: 70
                    height: 70
                    source: "image/installSuccessBg.png"
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 190
                    height: 64
                    text: qsTr("Finish Installation") + DataManager.emptyString
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.bold: true
                    font.pointSize: 20 / root.dpiScale
                }
                LightButton {
                    id: tryNowButton
                    objectName: "tryNowButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 259
                    width: 192
                    height: 48
                    pointSize: 13 / root.dpiScale
                    btText: qsTr("Try It Now") + DataManager.emptyString
                    onBtTextChanged: root.fitWidth(tryNowButton, 192, 50)
                    Component.onCompleted: root.fitWidth(tryNowButton, 192, 50)
                    onClicked: {
                        if (root.installState !== "done")
                            return
                        enabled = false
                        var path = root.installPath
                        root.http.pushLog("start", "", "", "")
                        if (root.linux)
                            operating.doOtherExe(path + "/OrvRun.sh", "")
                        else
                            operating.doOtherExe(path + "/ORV.exe", "")
                        root.hideWindows()
                        quitTimer.start()
                    }
                }
                // The "start" report is still on its way when the client starts; quitting at
                // once would drop it with the window's network manager.
                Timer {
                    id: quitTimer
                    interval: 1000
                    onTriggered: Qt.quit()
                }
            }
        }
    }

    Item {
        id: errorScreen
        objectName: "errorScreen"
        width: 640
        height: 420
        visible: false

        // Built the first time the screen is shown.
        Loader {
            anchors.fill: parent
            active: parent.visible || status === Loader.Ready
            sourceComponent: Item {
                // The copy's failures in the user's language: our words are translated,
                // the paths and the system's reason stay as they came.
                readonly property var failures: [
                    { pattern: /^cannot create folder (.*): (.*)$/, text: QT_TR_NOOP("Cannot create the folder %1: %2") },
                    { pattern: /^cannot copy (.*) to (.*): (.*)$/, text: QT_TR_NOOP("Cannot copy %1 to %2: %3") },
                    { pattern: /^cannot move (.*) into place: (.*)$/, text: QT_TR_NOOP("Cannot move %1 into place: %2") },
                    { pattern: /^cannot write (.*): (.*)$/, text: QT_TR_NOOP("Cannot write %1: %2") }
                ]

                function failureText(error) {
                    for (var i = 0; i < failures.length; ++i) {
                        var parts = error.match(failures[i].pattern)
                        if (!parts)
                            continue
                        var text = qsTr(failures[i].text)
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
                        text: qsTr("Installation Failed") + DataManager.emptyString
                        color: "white"
                        font.family: "Microsoft YaHei UI"
                        font.bold: true
                        font.pointSize: 20 / root.dpiScale
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("The files could not be copied to the installation folder.") + DataManager.emptyString
                        color: "white"
                        font.family: "Microsoft YaHei UI"
                        font.pointSize: 12 / root.dpiScale
                    }
                    Text {
                        objectName: "errorDetail"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideMiddle
                        text: failureText(root.copyError) + DataManager.emptyString
                        color: "#d8f3ec"
                        font.family: "Microsoft YaHei UI"
                        font.pointSize: 10 / root.dpiScale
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
                        pointSize: 13 / root.dpiScale
                        btText: qsTr("Choose Another Folder") + DataManager.emptyString
                        onBtTextChanged: root.fitWidth(chooseAnotherButton, 200, 50)
                        Component.onCompleted: root.fitWidth(chooseAnotherButton, 200, 50)
                        onClicked: {
                            root.installState = "idle"
                            root.showOnly(initialScreen)
                            pathPanel.visible = true
                            pathArrow.rotation = 90
                        }
                    }
                    LightButton {
                        id: errorCloseButton
                        objectName: "errorCloseButton"
                        width: 140
                        height: 48
                        pointSize: 13 / root.dpiScale
                        btText: qsTr("Close") + DataManager.emptyString
                        onBtTextChanged: root.fitWidth(errorCloseButton, 140, 50)
                        Component.onCompleted: root.fitWidth(errorCloseButton, 140, 50)
                        onClicked: root.closeWindows()
                    }
                }
            }
        }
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
