import QtQuick 2.15
import "."
import "ORV"

// The installer's light button: a pale pill with bold text in the theme colour.
DTNorButton {
    color: "#f6fff6"
    buttonColor: "#f6fff6"
    pressedColor: "#f6fff6"
    releaseColor: "#f6fff6"
    borderColor: "#f6fff6"
    pressdBorderColor: "#f6fff6"
    textColor: Common.themeColor
    pressedTextColor: Common.themeColor
    releaseTextColor: Common.themeColor
    radius: 24
    bold: true
    exitOpacity: 0.9
    hoverOpacity: 1
    textLeftMargin: 0

    // As wide as its text with `extra` room, but no narrower than `minimum`.
    function fitText(minimum, extra) {
        width = Math.max(textLength() + extra, minimum)
    }
}
