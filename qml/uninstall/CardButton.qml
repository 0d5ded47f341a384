import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The uninstaller's pill button, 182 px wide unless its text needs more.
DTNorButton {
    width: 182
    height: 48
    radius: 24
    textLeftMargin: 0
    pointSize: 13 / DataManager.getDpiScale()
    exitOpacity: 0.9
    hoverOpacity: 1

    function fittedWidth() {
        return Math.max(textLength() + 50, 182)
    }

    // The two buttons of a screen keep equal widths: the wider one sets both.
    function fitWith(other) {
        width = fittedWidth()
        var wider = Math.max(width, other.width)
        width = wider
        other.width = wider
    }
}
