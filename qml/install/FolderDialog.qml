import QtQuick 2.15
import QtQuick.Dialogs 1.3
import ORV.DataManager 1.0

// The folder dialog of the path panel, in a file of its own so that the dialog module
// loads only when the user first asks for it. Its title belongs to the context "main".
FileDialog {
    selectFolder: true
    title: qsTranslate("main", "Select Directory") + DataManager.emptyString
}
