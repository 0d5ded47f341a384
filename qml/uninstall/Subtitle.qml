import QtQuick 2.15
import ORV.DataManager 1.0

// The line under a screen's title.
Text {
    width: 331
    color: "white"
    font.family: "Microsoft YaHei UI"
    font.pointSize: 11 / DataManager.getDpiScale()
    textFormat: Text.RichText
    wrapMode: Text.WordWrap
}
