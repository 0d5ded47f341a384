import QtQuick 2.15
import ORV.DataManager 1.0

// A screen's title, beside its illustration.
Text {
    width: 331
    color: "white"
    font.family: "Microsoft YaHei UI"
    font.pointSize: 19 / DataManager.getDpiScale()
    textFormat: Text.RichText
    wrapMode: Text.WordWrap
}
