import QtQuick 2.15
import ORV.DataManager 1.0
import "."
import "ORV"

// The panel under the card: the installation folder, typed or browsed for, and the two
// choices. Its fields are built the first time it is shown (most users never open it);
// they show `path`, `autoStart` and `shortcut` and report every edit.
Rectangle {
    id: panel
    width: 640
    height: 100
    color: "#2a5f59"
    visible: false

    readonly property real dpiScale: DataManager.getDpiScale()
    property string path: ""
    property bool autoStart: true
    property bool shortcut: true

    signal pathEdited(string path)
    signal autoStartEdited(bool checked)
    signal shortcutEdited(bool checked)
    // Hidden while a field had the focus, or Escape in the path field: the focus goes
    // back to the window.
    signal focusLeft()

    // Shows the panel with the focus in the path field.
    function focusPath() {
        visible = true
        panelLoader.item.focusPath()
    }

    onVisibleChanged: {
        if (!visible && panelLoader.activeFocus)
            panel.focusLeft()
    }

    Loader {
        id: panelLoader
        anchors.fill: parent
        active: parent.visible || status === Loader.Ready
        sourceComponent: Item {
            function focusPath() {
                pathEdit.forceActiveFocus()
            }

            // Created on first use: the dialog module is costly to load and most users
            // never open it.
            Loader {
                id: folderDialog
                objectName: "folderDialog"
                active: false
                source: "FolderDialog.qml"
                onLoaded: {
                    item.accepted.connect(function() {
                        var folder = localPath.fromUrl(item.fileUrl)
                        panel.pathEdited((folder.endsWith("/") ? folder.slice(0, -1) : folder) + "/OrvVPN")
                    })
                    open()
                }
                // Opens beside the current target, not in the folder Install runs from.
                // The folder is set once the dialog shows: showing puts back the last one.
                function open() {
                    if (!active) {
                        active = true
                        return
                    }
                    item.open()
                    item.folder = localPath.startFolder(panel.path)
                }
            }

            Row {
                x: 28
                y: 19
                spacing: 10
                DTLineEditNormal {
                    id: pathEdit
                    objectName: "pathEdit"
                    width: 482
                    height: 32
                    enterImage: "qrc:/image/lineEditBg.png"
                    exitImge: "qrc:/image/lineEditBg.png"
                    textLeftPadding: 10
                    pointSize: 11 / panel.dpiScale
                    color: "white"
                    text: panel.path
                    // 6.6:1 against the field.
                    placeholderColor: "#cfe6e2"
                    elideMiddle: true
                    placeholderText: qsTranslate("main", "Select Directory") + DataManager.emptyString
                    accessibleName: qsTranslate("main", "Custom path >") + DataManager.emptyString
                    onTextChanged: panel.pathEdited(text)
                    Keys.onEscapePressed: panel.focusLeft()
                }
                LightButton {
                    id: browseButton
                    objectName: "browseButton"
                    width: 88
                    height: 32
                    radius: 3
                    pointSize: 11 / panel.dpiScale
                    btText: qsTranslate("main", "Browse") + DataManager.emptyString
                    onBtTextChanged: fitText(88, 40)
                    Component.onCompleted: fitText(88, 40)
                    onWidthChanged: pathEdit.width = 584 - 10 - width
                    onClicked: folderDialog.open()
                }
            }

            Row {
                x: 24
                y: 66
                spacing: 30
                CheckItem {
                    objectName: "autoStartBox"
                    checked: panel.autoStart
                    onCheckedChanged: panel.autoStartEdited(checked)
                    text: qsTranslate("main", "Start Up Automatically") + DataManager.emptyString
                }
                CheckItem {
                    objectName: "shortcutBox"
                    checked: panel.shortcut
                    onCheckedChanged: panel.shortcutEdited(checked)
                    text: qsTranslate("main", "Create Shortcut") + DataManager.emptyString
                }
            }
        }
    }
}
