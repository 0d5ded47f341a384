import QtQuick 2.15

// The picture at the left of a screen.
Image {
    y: 113
    width: 125
    height: 115
    fillMode: Image.PreserveAspectFit
}
