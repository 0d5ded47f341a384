import QtQuick 2.12

// Keyboard focus order of a screen document. Tab and Shift+Tab move through the visible
// controls under `scope` in reading order: rows from top to bottom, each row from left
// to right, wrapping at either end. A control is an item whose `tabStop` is true; it
// keeps `activeFocusOnTab` off, so that Tab reaches the document, which hands it here.
QtObject {
    id: chain

    property Item scope

    function collect(item, found) {
        if (!item.visible)
            return
        if (item.tabStop === true)
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            collect(item.children[i], found)
    }

    // The visible controls in reading order. Two controls share a row when their
    // vertical centres lie within half the shorter one's height of each other.
    function controls() {
        var found = []
        if (scope)
            collect(scope, found)
        var boxes = found.map(function(item) {
            var at = item.mapToItem(scope, 0, 0)
            return { item: item, x: at.x, middle: at.y + item.height / 2, height: item.height }
        })
        boxes.sort(function(a, b) { return a.middle - b.middle })
        var rows = []
        for (var i = 0; i < boxes.length; ++i) {
            var row = rows.length > 0 ? rows[rows.length - 1] : null
            if (row && boxes[i].middle - row[0].middle <= Math.min(row[0].height, boxes[i].height) / 2)
                row.push(boxes[i])
            else
                rows.push([boxes[i]])
        }
        var ordered = []
        rows.forEach(function(r) {
            r.sort(function(a, b) { return a.x - b.x })
            r.forEach(function(box) { ordered.push(box.item) })
        })
        return ordered
    }

    // Moves the focus to the next (forward) or previous control; returns false when
    // there is none.
    function move(forward) {
        var list = controls()
        if (list.length === 0)
            return false
        var current = -1
        for (var i = 0; i < list.length; ++i) {
            if (list[i].activeFocus)
                current = i
        }
        var next = current < 0 ? (forward ? 0 : list.length - 1)
                               : (current + (forward ? 1 : list.length - 1)) % list.length
        list[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }

    // Tab and Shift+Tab (Backtab) from a key event; returns whether it was one of them.
    function handle(event) {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return false
        if (event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier)))
            event.accepted = move(false)
        else if (event.key === Qt.Key_Tab)
            event.accepted = move(true)
        else
            return false
        return true
    }
}
