import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The first screen: the language, "Quick Install" with why it may not start, the
// licence and the way to the path panel.
Item {
    id: screen
    width: 640
    height: 420

    readonly property real dpiScale: DataManager.getDpiScale()
    property var languageList: []
    property string preflightMessage: ""
    property bool canElevate: false
    property bool licenseReady: false
    property bool pathOpen: false
    readonly property alias accepted: acceptBox.checked
    readonly property alias languageIndex: languageBox.nowIndex

    readonly property Item primary: quickInstallButton

    signal quickInstall()
    signal elevate()
    signal openLicense()
    signal togglePath()

    // Shows the language chosen for the user.
    function showLanguage(index) {
        languageBox.nowIndex = index
        languageBox.textForShow = index >= 0 && index < languageList.length ? languageList[index] : ""
    }

    Image {
        x: 257
        y: 101
        width: 127
        height: 128
        fillMode: Image.Pad
        source: "qrc:/image/logo.png"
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
        textSize: 10 / screen.dpiScale
        dropDownImage: "qrc:/image/dropDown.png"
        sliderImage: "qrc:/image/slideBg.png"
        modelList: screen.languageList
        Accessible.name: qsTranslate("main", "Language") + DataManager.emptyString
        Accessible.description: textForShow
        nowIndex: DataManager.languageTypeTransToInt(DataManager.getSoftUseLanguage())
        textForShow: screen.languageList[nowIndex]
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
        pointSize: 13 / screen.dpiScale
        enabled: acceptBox.checked
        btText: qsTranslate("main", "Quick Install") + DataManager.emptyString
        onBtTextChanged: fitText(182, 50)
        Component.onCompleted: fitText(182, 50)
        onClicked: {
            if (acceptBox.checked)
                screen.quickInstall()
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
        text: qsTranslate("main", "Please accept the license agreement to install.") + DataManager.emptyString
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 10 / screen.dpiScale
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
        text: screen.preflightMessage
        // Read out as soon as it shows.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        color: "#ffe0b2"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 10 / screen.dpiScale
    }

    // A button of its own: it starts Install again, asking for the administrator's password.
    LightButton {
        id: elevateButton
        objectName: "elevateButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 342
        height: 26
        radius: 13
        pointSize: 10 / screen.dpiScale
        visible: screen.canElevate && acceptBox.checked
        btText: qsTranslate("main", "Continue as administrator") + DataManager.emptyString
        onBtTextChanged: fitText(120, 40)
        Component.onCompleted: fitText(120, 40)
        onClicked: screen.elevate()
    }

    Row {
        id: licenceRow
        x: 24
        y: 373
        spacing: 5
        CheckItem {
            id: acceptBox
            objectName: "acceptBox"
            text: qsTranslate("main", "Accept") + DataManager.emptyString
        }
        LinkButton {
            id: licenseButton
            objectName: "licenseButton"
            width: 100
            height: 25
            enabled: screen.licenseReady
            btText: qsTranslate("main", "Orv license agreement") + DataManager.emptyString
            onBtTextChanged: width = textLength()
            Component.onCompleted: width = textLength()
            onClicked: screen.openLicense()
        }
    }

    // Its text at its left edge and the arrow just after it, so that the gap to the
    // licence link is the one seen, also with long translations.
    LinkButton {
        id: pathButton
        objectName: "pathButton"
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 373
        height: 25
        textLeftMargin: -1
        width: textLength() + 6 + pathArrow.width + 4
        btText: qsTranslate("main", "Custom path >") + DataManager.emptyString
        onClicked: screen.togglePath()
        Image {
            id: pathArrow
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            rotation: screen.pathOpen ? 90 : 0
            source: "qrc:/image/rightBg.png"
        }
    }
}
