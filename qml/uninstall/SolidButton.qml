import QtQuick 2.15
import "."

// A card button filled white, the screen's main action.
CardButton {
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
