// A view made from its file only while it is active: its file, and the modules that file imports,
// are read when the view is first needed instead of when the window is built. Give the file with
// Qt.resolvedUrl and the view's required properties in `initial`.
pragma ComponentBehavior: Bound
import QtQuick

Loader {
    id: loader

    required property url view
    // The view's properties when it is made: its required ones among them.
    property var initial: ({})

    function make() {
        if (active && !item)
            setSource(view, initial);
    }

    onActiveChanged: make()
    Component.onCompleted: make()
}
