import QtQuick 2.12
import QtTest 1.2
import "../../qml/ORV"

Item {
    width: 400
    height: 300

    DTNorButton {
        id: plain
        x: 10; y: 10
        btText: "Go"
        btMesg: "go-mesg"
        pressedColor: "#ff0000"
        disableColor: "#00ff00"
    }

    DTNorButton {
        id: selfDisabling
        x: 200; y: 10
        btText: "Once"
        onClicked: enabled = false
    }

    SignalSpy { id: clickedSpy; target: plain; signalName: "clicked" }
    SignalSpy { id: mesgSpy; target: plain; signalName: "clickedWithMesg" }
    SignalSpy { id: onceSpy; target: selfDisabling; signalName: "clicked" }

    TestCase {
        name: "DTNorButton"
        when: windowShown

        function init() {
            plain.enabled = true
            clickedSpy.clear()
            mesgSpy.clear()
            mouseMove(plain.parent, 390, 290)
        }

        function test_enabledClickEmitsBothSignalsAndHandCursor() {
            mouseMove(plain, 20, 20)
            compare(findChild(plain, "mouseArea").cursorShape, Qt.PointingHandCursor)
            compare(plain.color, "#ff0000")
            mouseClick(plain)
            compare(clickedSpy.count, 1)
            compare(mesgSpy.count, 1)
            compare(mesgSpy.signalArguments[0][0], "go-mesg")
        }

        function test_disabledShowsHoverButEmitsNothing() {
            plain.enabled = false
            var area = findChild(plain, "mouseArea")
            area.cursorShape = Qt.ArrowCursor
            mouseMove(plain, 20, 20)
            compare(area.cursorShape, Qt.ArrowCursor)
            compare(plain.color, "#00ff00")
            mouseClick(plain)
            mouseClick(plain)
            compare(clickedSpy.count, 0)
            compare(mesgSpy.count, 0)
        }

        function test_disablingInsideOwnClickStopsLaterClicks() {
            mouseClick(selfDisabling)
            mouseClick(selfDisabling)
            mouseClick(selfDisabling)
            compare(onceSpy.count, 1)
            verify(!selfDisabling.enabled)
        }
    }
}
