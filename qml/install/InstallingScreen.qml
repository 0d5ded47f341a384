import QtQuick 2.15
import ORV.DataManager 1.0
import ORV.ProgressGauge 1.0

// The installing screen: three slides over a progress bar and, under it, how much of the
// copy is done and, once it can be told, the time left. The bar shows the share of the
// bytes copied; the document's timer turns the slides and updates the time left. The
// texts belong to the document's translation context "main". Its pictures and texts are
// built the first time the screen is shown, so they cost nothing at start-up.
Item {
    id: screen
    width: 640
    height: 520

    property real dpiScale: 1
    property int slide: 0           // 0 none, 1 to 3 the slide shown
    property string percentText: Math.floor(progressValue) + "%"
    property real progressValue: 0  // 0 to 100
    property real bytesDone: 0
    property real bytesTotal: 0
    // Seconds left, -1 until they can be estimated.
    property int secondsLeft: -1
    property double startedAt: 0

    function reset() {
        progressValue = 0
        bytesDone = 0
        bytesTotal = 0
        secondsLeft = -1
        slide = 1
        startedAt = Date.now()
    }

    // The copy's report: the bar never shows more than the bytes copied, and stops short
    // of the end until the installation is complete.
    function copied(done, total) {
        bytesDone = done
        bytesTotal = total
        progressValue = total > 0 ? Math.min(99, 100 * done / total) : 0
    }

    function complete() {
        bytesDone = bytesTotal
        progressValue = 100
        secondsLeft = -1
    }

    // From the rate so far, once two seconds and some bytes have passed.
    function tick() {
        var elapsed = (Date.now() - startedAt) / 1000
        if (elapsed < 2 || bytesDone <= 0 || bytesTotal <= bytesDone || progressValue >= 100)
            return
        secondsLeft = Math.ceil((bytesTotal - bytesDone) / (bytesDone / elapsed))
    }

    function megabytes(bytes) {
        return (bytes / 1000000).toFixed(1)
    }

    // Placed by its lower edge (anchored 20 px above what follows it), so its height
    // must follow the laid-out text. Slide texts end 20 px before the window's edge.
    component SlideTitle: Text {
        width: 280
        height: contentHeight
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.bold: true
        font.pointSize: 18 / screen.dpiScale
        textFormat: Text.RichText
        wrapMode: Text.Wrap
    }
    component SlideWord: Text {
        height: 30
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.family: "Microsoft YaHei UI"
        font.pointSize: 12 / screen.dpiScale
    }
    // A line of words under a title: shrunk, if need be, so that it ends where the
    // title ends.
    component SlideRow: Row {
        property Item title
        y: 186
        height: 30
        transformOrigin: Item.TopLeft
        scale: Math.min(1, (title.x + title.width - x) / implicitWidth)
    }
    component Separator: Image {
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/image/fgBg.png"
    }

    Loader {
        anchors.fill: parent
        active: screen.visible || status === Loader.Ready
        sourceComponent: Item {
            Image { x: 49; y: 51; visible: screen.slide === 1; source: "qrc:/image/installPageSy.png" }
            Image { x: 49; y: 51; visible: screen.slide === 2; source: "qrc:/image/installPageSy2.png" }
            Image { x: 28; y: 105; visible: screen.slide === 3; source: "qrc:/image/installPageSy3.png" }

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 343
                source: "qrc:/image/progressBarBg.png"
                // A plain bar: 0 to 100, transparent groove, white filled part. Screen
                // readers see a progress bar and read its value.
                ProgressGauge {
                    id: bar
                    objectName: "progressBar"
                    x: 2
                    y: 2
                    width: 586
                    height: 8
                    minimumValue: 0
                    maximumValue: 100
                    value: screen.progressValue
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: qsTranslate("main", "Installing...") + DataManager.emptyString
                    Accessible.description: copyDetail.text
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        height: 6
                        radius: 3
                        color: "white"
                        width: parent.width * (bar.value - bar.minimumValue) / (bar.maximumValue - bar.minimumValue)
                    }
                }
            }

            Text {
                objectName: "percentText"
                text: screen.percentText
                x: 587
                y: 374
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 13 / screen.dpiScale
            }
            Text {
                id: copyDetail
                objectName: "copyDetail"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 374
                height: 28
                visible: screen.bytesTotal > 0
                text: qsTranslate("main", "%1 MB of %2 MB").arg(screen.megabytes(screen.bytesDone))
                      .arg(screen.megabytes(screen.bytesTotal))
                      + (screen.secondsLeft >= 0
                         ? "  ·  " + qsTranslate("main", "Time left: %1")
                           .arg(Math.floor(screen.secondsLeft / 60) + ":" + ("0" + screen.secondsLeft % 60).slice(-2))
                         : "")
                      + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 11 / screen.dpiScale
            }
            Text {
                x: 30
                y: 374
                width: 109
                height: 28
                text: qsTranslate("main", "Installing...") + DataManager.emptyString
                color: "white"
                font.family: "Microsoft YaHei UI"
                font.pointSize: 11 / screen.dpiScale
            }

            Item {
                objectName: "slide1"
                anchors.fill: parent
                visible: screen.slide === 1
                SlideTitle {
                    id: slide1Title
                    objectName: "slideTitle1"
                    x: 340
                    anchors.bottom: slide1Row.top
                    anchors.bottomMargin: 20
                    text: qsTranslate("main", "One-click acceleration") + DataManager.emptyString
                }
                SlideRow {
                    id: slide1Row
                    objectName: "slideRow1"
                    title: slide1Title
                    x: 340
                    spacing: 5
                    SlideWord { objectName: "simpleWord"; text: qsTranslate("main", "simple") + DataManager.emptyString }
                    Separator {}
                    SlideWord { text: qsTranslate("main", "easy to use") + DataManager.emptyString }
                    Separator {}
                    SlideWord { text: qsTranslate("main", "stable") + DataManager.emptyString }
                }
            }

            Item {
                objectName: "slide2"
                anchors.fill: parent
                visible: screen.slide === 2
                SlideTitle {
                    id: slide2Title
                    objectName: "slideTitle2"
                    x: 330
                    anchors.bottom: slide2Row.top
                    anchors.bottomMargin: 20
                    text: qsTranslate("main", "Smart cloud acceleration") + DataManager.emptyString
                }
                SlideRow {
                    id: slide2Row
                    objectName: "slideRow2"
                    title: slide2Title
                    x: 330
                    spacing: 10
                    SlideWord { text: qsTranslate("main", "Low latency") + DataManager.emptyString }
                    Separator {}
                    SlideWord { text: qsTranslate("main", "no freeze") + DataManager.emptyString }
                }
            }

            Item {
                objectName: "slide3"
                anchors.fill: parent
                visible: screen.slide === 3
                SlideTitle {
                    objectName: "slideTitle3"
                    x: 340
                    anchors.bottom: slide3Text.top
                    anchors.bottomMargin: 20
                    text: qsTranslate("main", "Multi-platform, fully compatible") + DataManager.emptyString
                }
                Text {
                    id: slide3Text
                    objectName: "slideRow3"
                    x: 340
                    y: 180
                    width: 280
                    height: 65
                    wrapMode: Text.WordWrap
                    text: qsTranslate("main", "New generation acceleration engine adapt to multi-platform network")
                          + DataManager.emptyString
                    color: "white"
                    font.family: "Microsoft YaHei UI"
                    font.pointSize: 12 / screen.dpiScale
                }
            }
        }
    }
}
