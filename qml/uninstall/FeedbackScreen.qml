import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import ORV.DataManager 1.0
import "."
import "ORV"

// After the removal: why the user leaves, ticked and typed, sent with "Make Complaints"
// (once something is ticked or typed), or "Skip". While the request is under way the
// screen says so; when it failed (an HTTP status, a network error, no answer in time) it
// says so and the button sends it again.
Item {
    id: screen
    anchors.fill: parent

    readonly property real dpiScale: DataManager.getDpiScale()
    // The window's Tab order, which the comment box hands Tab to.
    property TabChain tabChain

    // The feedback check boxes, in order; the reason sent is the same in every language.
    readonly property var reasons: [
        { label: QT_TRANSLATE_NOOP("main", "The line is unstable, always stuck."), reason: "线路不稳定，总是卡住" },
        { label: QT_TRANSLATE_NOOP("main", "The software often has problems and the functions cannot be used normally"),
          reason: "软件经常出现问题，功能不能正常使用" },
        { label: QT_TRANSLATE_NOOP("main", "Other problems"), reason: "其他问题" }
    ]

    // "" before sending, then "sending" and, when it did not go through, "failed".
    property string sending: ""
    readonly property bool typed: commentField.text !== ""
    // How many reasons are ticked.
    property int ticked: 0

    // The ticked reasons in table order and the comment.
    signal complain(string reasons, string comment)
    signal skip()
    signal leaveField()

    // The ticked reasons in table order, joined by "|"; empty when none is ticked.
    function reasonsText() {
        var picked = []
        for (var i = 0; i < reasonBoxes.count; ++i) {
            if (reasonBoxes.itemAt(i).checked)
                picked.push(reasons[i].reason)
        }
        return picked.join("|")
    }

    // Typing goes to the comment box as soon as the screen shows.
    readonly property Item primary: commentField

    Text {
        id: heading
        objectName: "feedbackHeading"
        x: 61
        y: 66
        width: 640 - 20 - 61
        elide: Text.ElideRight
        text: qsTranslate("main", "Why are you leaving?") + DataManager.emptyString
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.bold: true
        font.pointSize: 14 / screen.dpiScale
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Column {
        id: reasonColumn
        x: 61
        y: 104
        spacing: 18
        Repeater {
            id: reasonBoxes
            model: screen.reasons
            CheckBox {
                objectName: "reasonBox" + index
                property bool tabStop: true
                activeFocusOnTab: false
                // Long translations wrap 20 px before the window's right edge.
                width: Math.min(implicitWidth, 640 - 20 - 61)
                // One-line reasons keep their 16 px rows; only a wrapped one grows.
                height: implicitWidth > width ? Math.max(16, implicitHeight) : 16
                checked: false
                onCheckedChanged: screen.ticked += checked ? 1 : -1
                text: qsTranslate("main", modelData.label) + DataManager.emptyString
                Accessible.role: Accessible.CheckBox
                Accessible.name: text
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
                        font.pointSize: 10 / screen.dpiScale
                    }
                }
                FocusMark {}
            }
        }
    }

    Item {
        x: 58
        // Lower only when wrapped reasons need the room.
        y: Math.max(206, reasonColumn.y + reasonColumn.height + 12)
        width: 523
        height: 100
        FocusMark { radius: 4; visible: commentField.activeFocus }
        // Darker than the card, so that the text and the placeholder stand out (7.7:1 and
        // 5.9:1).
        Rectangle {
            anchors.fill: parent
            color: "black"
            radius: 4
            opacity: 0.15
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
            font.pointSize: 11 / screen.dpiScale
            property bool tabStop: true
            Accessible.role: Accessible.EditableText
            Accessible.name: heading.text
            Accessible.description: commentPlaceholder.text
            // Tab leaves the box instead of going into the comment; Escape leaves it too.
            Keys.onPressed: {
                if (screen.tabChain.handle(event))
                    return
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    screen.leaveField()
                }
            }
        }
        // Shown until something is typed, with the focus in the box too (it has the focus
        // from the start); pale, yet readable against the box.
        Text {
            id: commentPlaceholder
            objectName: "commentPlaceholder"
            anchors.fill: parent
            anchors.margins: 10
            color: "#d7ece8"
            font.family: "Microsoft YaHei UI"
            font.pointSize: 10 / screen.dpiScale
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            visible: commentField.text.length === 0
            text: qsTranslate("main", "Please enter your comments, let us provide you with a better experience...")
                  + DataManager.emptyString
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 333
        spacing: 30
        SolidButton {
            id: complainButton
            objectName: "complainButton"
            // Something to send, and not on its way already.
            enabled: (screen.ticked > 0 || screen.typed) && screen.sending !== "sending"
            btText: (screen.sending === "failed" ? qsTranslate("main", "Retry")
                                                 : qsTranslate("main", "Make Complaints")) + DataManager.emptyString
            onBtTextChanged: fitWith(skipButton)
            Component.onCompleted: fitWith(skipButton)
            onClicked: screen.complain(screen.reasonsText(), commentField.text)
        }
        OutlineButton {
            id: skipButton
            objectName: "skipButton"
            btText: qsTranslate("main", "Skip") + DataManager.emptyString
            onBtTextChanged: fitWith(complainButton)
            Component.onCompleted: fitWith(complainButton)
            onClicked: screen.skip()
        }
    }

    // Read out by screen readers as it changes.
    Text {
        objectName: "sendingText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 388
        visible: screen.sending !== ""
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        text: (screen.sending === "sending" ? qsTranslate("main", "Sending...")
                                            : qsTranslate("main", "The feedback could not be sent."))
              + DataManager.emptyString
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 10 / screen.dpiScale
    }
}
