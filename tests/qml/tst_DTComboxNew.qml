import QtQuick 2.12
import QtTest 1.2
import "../../qml/ORV"

Item {
    width: 400
    height: 400

    DTComboxNew {
        id: combo
        x: 20; y: 20
        width: 120
        boxheight: 24
        popListWdith: 120
        popListHeight: 126
        positonY: 0
        modelList: ["one", "two", "three"]
        nowIndex: 1
        textForShow: "two"
    }

    SignalSpy { id: sendSpy; target: combo; signalName: "sendData" }

    TestCase {
        name: "DTComboxNew"
        when: windowShown

        function test_textSizeKeepsWholePoints_data() {
            return [
                { tag: "10 / 1.25", size: 10 / 1.25, points: 8 },
                { tag: "10 / 1.5", size: 10 / 1.5, points: 6 },
                { tag: "13", size: 13, points: 13 }
            ]
        }

        function test_textSizeKeepsWholePoints(data) {
            combo.textSize = data.size
            compare(combo.textSize, data.points)
            compare(findChild(combo, "shownText").font.pointSize, data.points)
        }

        function test_choosingTheCurrentEntryStillSendsAndCloses() {
            sendSpy.clear()
            mouseClick(findChild(combo, "comboButton"))
            verify(combo.checked)
            var popup = findChild(combo, "comboPopup")
            verify(popup.visible)
            tryVerify(function() { return findChild(combo, "comboEntry1") !== null })
            var entry = findChild(combo, "comboEntry1")
            mouseClick(entry)
            compare(sendSpy.count, 1)
            compare(sendSpy.signalArguments[0][0], 1)
            compare(sendSpy.signalArguments[0][1], "two")
            verify(!combo.checked)
            verify(!popup.visible)
            compare(combo.textForShow, "two")
        }

        function test_choosingAnotherEntryChangesTheShownText() {
            sendSpy.clear()
            mouseClick(findChild(combo, "comboButton"))
            tryVerify(function() { return findChild(combo, "comboEntry2") !== null })
            mouseClick(findChild(combo, "comboEntry2"))
            compare(combo.nowIndex, 2)
            compare(combo.textForShow, "three")
            compare(sendSpy.signalArguments[0][1], "three")
            verify(!combo.checked)
        }
    }
}
