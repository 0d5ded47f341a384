import QtQuick 2.12
import QtTest 1.2
import "../../qml/ORV"

Item {
    width: 400
    height: 200

    DTLineEditNormal {
        id: edit
        width: 300
        height: 32
        placeholderText: "/opt/OrvVPN"
    }

    Item {
        id: elsewhere
        y: 100
        width: 10; height: 10
    }

    TestCase {
        name: "DTLineEditNormal"
        when: windowShown

        function test_placeholderFollowsTextSetFromOutside() {
            elsewhere.forceActiveFocus()
            edit.text = ""
            var placeholder = findChild(edit, "placeholder")
            tryCompare(placeholder, "opacity", 1)
            edit.text = "/tmp/somewhere/OrvVPN"
            tryCompare(placeholder, "opacity", 0)
            compare(findChild(edit, "input").text, "/tmp/somewhere/OrvVPN")
        }

        function test_placeholderHiddenWhileFocused() {
            edit.text = ""
            edit.forceActiveFocus()
            tryCompare(findChild(edit, "placeholder"), "opacity", 0)
        }
    }
}
