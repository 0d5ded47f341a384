pragma Singleton
import QtQuick 2.12

// Style values shared by the screens and the components.
Item {
    property color themeColor: "#306867"
}
