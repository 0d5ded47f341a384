import QtQuick 2.15

// A card button drawn as a white outline.
CardButton {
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
