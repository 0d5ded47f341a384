import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import ORV.VoHttpManager 1.0
import ORV.Operating 1.0
import ORV.DataManager 1.0
import ORV.RemovalSequence 1.0
import "."
import "ORV"

// The uninstaller: a 640 x 420 card on which four screens replace one another
// (farewell, client still running, removal, feedback). The removal steps are started
// by "Cruelly leave"; the install folder goes when the feedback is committed or the
// window is closed after the removal. The steps themselves are RemovalSequence's; when
// it finds nothing it may remove, a notice screen says so instead of the farewell.
Rectangle {
    id: root
    color: "transparent"
    width: 640
    height: 420
    // Keys that no control takes come here: Tab moves through the controls, Escape is
    // the close button.
    focus: true
    Keys.onPressed: {
        if (tabChain.handle(event))
            return
        if (event.key === Qt.Key_Escape) {
            event.accepted = true
            closeButton.activate()
        }
    }
    onWidthChanged: {
        console.debug("mainWindow width changed")
        if (width !== 640)
            width = 640
    }
    onHeightChanged: if (height !== 420) height = 420

    property bool doUnInstallFlag: false
    property real default_pix_density: 4.86589250847806
    property real scale: hostWindow.pixelDensity / default_pix_density
    onScaleChanged: console.debug("scale:", scale)
    readonly property real dpiScale: DataManager.getDpiScale()

    // The feedback check boxes, in order; the reason sent is the same in every language.
    readonly property var reasons: [
        { label: QT_TR_NOOP("The line is unstable, always stuck."), reason: "线路不稳定，总是卡住" },
        { label: QT_TR_NOOP("The software often has problems and the functions cannot be used normally"),
          reason: "软件经常出现问题，功能不能正常使用" },
        { label: QT_TR_NOOP("Other problems"), reason: "其他问题" }
    ]

    signal send_drag(int x, int y)
    signal miniWindows()
    signal closeWindows()
    signal hideWindows()
    signal showWindows()

    component CardButton: DTNorButton {
        width: 182
        height: 48
        radius: 24
        textLeftMargin: 0
        pointSize: 13 / root.dpiScale
        exitOpacity: 0.9
        hoverOpacity: 1
    }
    component OutlineButton: CardButton {
        color: "transparent"
        buttonColor: "transparent"
        pressedColor: "transparent"
        releaseColor: "transparent"
        border.width: 1
        border.color: "white"
        textColor: "white"
        pressedTextColor: "white"
        releaseTextColor: "white"
    }
    component SolidButton: CardButton {
        color: "white"
        buttonColor: "white"
        pressedColor: "white"
        releaseColor: "white"
        borderColor: "white"
        pressdBorderColor: "white"
        textColor: Common.themeColor
        pressedTextColor: Common.themeColor
        releaseTextColor: Common.themeColor
    }
    component Title: Text {
        width: 331
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 19 / root.dpiScale
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
    }
    component Subtitle: Text {
        width: 331
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 11 / root.dpiScale
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
    }
    component Illustration: Image {
        y: 113
        width: 125
        height: 115
        fillMode: Image.PreserveAspectFit
    }

    function onDTWidthChanged(width) {
        console.debug("qml width:", width)
    }

    function fittedWidth(button) {
        return button.textLength() + 50 > 182 ? button.textLength() + 50 : 182
    }

    // The two buttons of a screen keep equal widths: the wider one sets both.
    function fitPair(changed, other) {
        changed.width = fittedWidth(changed)
        var wider = Math.max(changed.width, other.width)
        changed.width = wider
        other.width = wider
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
            showOnly(noticeScreen)
        }
    }

    function startRemovalScreen() {
        farewellScreen.visible = false
        removalScreen.visible = true
        root.forceActiveFocus()
        progressTimer.start()
    }

    TabChain {
        id: tabChain
        scope: root
    }

    function doUnInstall() {
        startRemovalScreen()
        removal.removeEntries(http)
        doUnInstallFlag = true
    }

    function deleteInstallFolder() {
        removal.removeFolder()
    }

    // The ticked reasons in table order, joined by "|"; empty when none is ticked.
    function reasonsText() {
        var picked = []
        for (var i = 0; i < reasonBoxes.count; ++i) {
            if (reasonBoxes.itemAt(i).checked)
                picked.push(reasons[i].reason)
        }
        return picked.join("|")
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
            // Out of the comment box, to the document, which still takes Tab and Escape.
            root.forceActiveFocus()
        }
        onPositionChanged: {
            if (pressed)
                root.send_drag(mouse.x - pressX, mouse.y - pressY)
        }
    }

    VoHttpManager {
        id: http
        objectName: "http"
        Component.onCompleted: getDomainNameFromWeb()
        onDomainNameFromWebStatus: console.debug("onDomainNameFromWebStatus success!")
        onFeedBackStatus: {
            console.debug(status ? "onFeedBackStatus success!" : "onFeedBackStatus failed!")
            root.closeWindows()
        }
    }

    Operating {
        id: operating
        objectName: "operating"
    }

    RemovalSequence {
        id: removal
        objectName: "removal"
    }

    // Header, over every screen.
    Image {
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
        source: "qrc:/image/logoNew.png"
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
        id: closeButton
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
        onClicked: {
            if (root.doUnInstallFlag)
                root.deleteInstallFolder()
            root.closeWindows()
        }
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

    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 10
        repeat: true
        onTriggered: {
            percentText.text = progressBar.value + "%"
            progressBar.value += 1
            if (progressBar.value === 100) {
                root.showOnly(feedbackScreen)
                stop()
            }
        }
    }

    Item {
        id: farewellScreen
        objectName: "farewellScreen"
        anchors.fill: parent

        Illustration { x: 128; source: "qrc:/image/uninstallLog1.png" }
        Title {
            x: 305
            y: 165
            width: 330
            text: qsTr("Are you leaving me?") + DataManager.emptyString
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 301
            spacing: 30
            OutlineButton {
                id: leaveButton
                objectName: "leaveButton"
                btText: qsTr("Cruelly leave") + DataManager.emptyString
                onBtTextChanged: root.fitPair(leaveButton, wrongButton)
                Component.onCompleted: root.fitPair(leaveButton, wrongButton)
                onClicked: {
                    if (removal.clientRunning())
                        root.showOnly(runningScreen)
                    else
                        root.doUnInstall()
                }
            }
            SolidButton {
                id: wrongButton
                objectName: "wrongButton"
                btText: qsTr("Wrong point") + DataManager.emptyString
                onBtTextChanged: root.fitPair(wrongButton, leaveButton)
                Component.onCompleted: root.fitPair(wrongButton, leaveButton)
                onClicked: root.closeWindows()
            }
        }
    }

    Item {
        id: runningScreen
        objectName: "runningScreen"
        anchors.fill: parent
        visible: false

        Illustration { x: 87; source: "qrc:/image/uninstallLog2.png" }
        Title {
            id: runningTitle
            x: 269
            y: 153
            text: qsTr("Check that Orv is running!") + DataManager.emptyString
        }
        Subtitle {
            x: 269
            anchors.top: runningTitle.bottom
            anchors.topMargin: 16
            text: qsTr("Uninstallation cannot continue!") + DataManager.emptyString
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 301
            spacing: 30
            OutlineButton {
                id: determineButton
                objectName: "determineButton"
                btText: qsTr("Determine") + DataManager.emptyString
                onBtTextChanged: root.fitPair(determineButton, cancelButton)
                Component.onCompleted: root.fitPair(determineButton, cancelButton)
                onClicked: root.closeWindows()
            }
            SolidButton {
                id: cancelButton
                objectName: "cancelButton"
                btText: qsTr("Cancel") + DataManager.emptyString
                onBtTextChanged: root.fitPair(cancelButton, determineButton)
                Component.onCompleted: root.fitPair(cancelButton, determineButton)
                onClicked: root.closeWindows()
            }
        }
    }

    // Shown instead of the farewell when there is nothing this program may remove.
    Item {
        id: noticeScreen
        objectName: "noticeScreen"
        anchors.fill: parent
        visible: false
        property int verdict: RemovalSequence.Ready

        Illustration { x: 87; source: "qrc:/image/uninstallLog2.png" }
        Title {
            id: noticeTitle
            objectName: "noticeTitle"
            x: 269
            y: 153
            text: (noticeScreen.verdict === RemovalSequence.AlreadyRunning ? qsTr("Uninstall is already running!")
                   : noticeScreen.verdict === RemovalSequence.NoInstallation ? qsTr("OrvVPN is not installed here!")
                   : qsTr("This folder is kept!")) + DataManager.emptyString
        }
        Subtitle {
            objectName: "noticeText"
            x: 269
            anchors.top: noticeTitle.bottom
            anchors.topMargin: 16
            textFormat: Text.PlainText
            text: (noticeScreen.verdict === RemovalSequence.AlreadyRunning
                   ? qsTr("Finish the uninstallation that is already open first.")
                   : noticeScreen.verdict === RemovalSequence.NoInstallation
                   ? qsTr("There is nothing to uninstall in %1.").arg(removal.folder())
                   : qsTr("%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.")
                     .arg(removal.folder())) + DataManager.emptyString
        }
        SolidButton {
            id: noticeButton
            objectName: "noticeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 301
            btText: qsTr("Determine") + DataManager.emptyString
            onBtTextChanged: width = root.fittedWidth(noticeButton)
            Component.onCompleted: width = root.fittedWidth(noticeButton)
            onClicked: root.closeWindows()
        }
    }

    Item {
        id: removalScreen
        objectName: "removalScreen"
        anchors.fill: parent
        visible: false

        Illustration { x: 87; source: "qrc:/image/uninstallLog1.png" }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 343
            source: "qrc:/image/progressBarBg.png"
            ProgressBar {
                id: progressBar
                objectName: "progressBar"
                x: 2
                y: 2
                width: 586
                height: 8
                minimumValue: 0
                maximumValue: 100
                value: 0
                style: ProgressBarStyle {
                    background: Rectangle { color: "transparent" }
                    progress: Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        height: 6
                        radius: 3
                        color: "white"
                    }
                }
            }
        }
        Title {
            id: removalTitle
            x: 269
            y: 153
            text: qsTr("I gotta go") + DataManager.emptyString
        }
        Subtitle {
            x: 269
            width: 360
            anchors.top: removalTitle.bottom
            anchors.topMargin: 16
            text: qsTr("Without me, you have to take care of yourself...") + DataManager.emptyString
        }
        Text {
            id: percentText
            objectName: "percentText"
            x: 587
            y: 374
            color: "white"
            font.family: "Microsoft YaHei UI"
            font.pointSize: 11 / root.dpiScale
        }
        Text {
            x: 27
            y: 374
            width: 109
            height: 28
            color: "white"
            font.family: "Microsoft YaHei UI"
            font.pointSize: 11 / root.dpiScale
            text: qsTr("Uninstalling...") + DataManager.emptyString
        }
    }

    Item {
        id: feedbackScreen
        objectName: "feedbackScreen"
        anchors.fill: parent
        visible: false
        // Typing goes to the comment box as soon as the screen shows.
        onVisibleChanged: if (visible) commentField.forceActiveFocus()

        Column {
            id: reasonColumn
            x: 61
            y: 86
            spacing: 20
            Repeater {
                id: reasonBoxes
                model: root.reasons
                CheckBox {
                    objectName: "reasonBox" + index
                    property bool tabStop: true
                    activeFocusOnTab: false
                    // Long translations wrap 20 px before the window's right edge.
                    width: Math.min(implicitWidth, 640 - 20 - 61)
                    // One-line reasons keep their 16 px rows; only a wrapped one grows.
                    height: implicitWidth > width ? Math.max(16, implicitHeight) : 16
                    checked: false
                    text: qsTr(modelData.label) + DataManager.emptyString
                    style: CheckBoxStyle {
                        spacing: 12
                        indicator: Image {
                            width: 16
                            height: 16
                            source: control.checked ? "qrc:/image/checkBoxHigh.png" : "qrc:/image/checkBoxNor.png"
                        }
                        label: Text {
                            wrapMode: Text.Wrap
                            text: control.text
                            color: "white"
                            font.family: "Microsoft YaHei UI"
                            font.pointSize: 10 / root.dpiScale
                        }
                    }
                    FocusMark {}
                }
            }
        }

        Item {
            x: 58
            // Lower only when wrapped reasons need the room.
            y: Math.max(198, reasonColumn.y + reasonColumn.height + 12)
            width: 523
            height: 100
            Rectangle {
                anchors.fill: parent
                color: "white"
                radius: 4
                opacity: 0.1
            }
            TextEdit {
                id: commentField
                objectName: "commentField"
                anchors.fill: parent
                leftPadding: 10
                topPadding: 10
                rightPadding: 10
                clip: true
                focus: true
                color: "white"
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.family: "Microsoft YaHei UI"
                font.pointSize: 11 / root.dpiScale
                property bool tabStop: true
                Accessible.role: Accessible.EditableText
                Accessible.name: commentPlaceholder.text
                // Tab leaves the box instead of going into the comment.
                Keys.onPressed: tabChain.handle(event)
            }
            Text {
                id: commentPlaceholder
                anchors.fill: parent
                anchors.margins: 10
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 10 / root.dpiScale
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                opacity: commentField.activeFocus || commentField.text.length > 0 ? 0 : 0.4
                Behavior on opacity { NumberAnimation { duration: 200 } }
                text: qsTr("Please enter your comments, let us provide you with a better experience...")
                      + DataManager.emptyString
            }
        }

        SolidButton {
            id: complainButton
            objectName: "complainButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 333
            btText: qsTr("Make Complaints") + DataManager.emptyString
            onBtTextChanged: width = root.fittedWidth(complainButton)
            Component.onCompleted: width = root.fittedWidth(complainButton)
            onClicked: {
                // Once only: the window closes when the server answers.
                enabled = false
                http.feedBack(root.reasonsText(), commentField.text, "0", "", "", "", "")
                root.deleteInstallFolder()
            }
        }
    }
}
