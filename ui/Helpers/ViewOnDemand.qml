// A view made from its file only while it is active: its file, and the modules that file imports,
// are read when the view is first needed instead of when the window is built. Give the file with
// Qt.resolvedUrl and the view's required properties in `initial`. A view that goes while it has the
// keys (an editor, a dialog) leaves them to what is around it - the window's content, where the main
// window's own keys are heard - rather than to the empty loader.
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

    onActiveChanged: {
        // The loader took the keys from its view as the view went; letting go of them hands them to
        // the scope around it (the window's content in the main window).
        if (!active && activeFocus)
            focus = false;
        make();
    }
    Component.onCompleted: make()
}
