import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// A text-only white button, as links on the card are drawn.
DTNorButton {
    textColor: "white"
    pressedTextColor: "white"
    releaseTextColor: "white"
    pointSize: 11 / DataManager.getDpiScale()
    textLeftMargin: 0
}
