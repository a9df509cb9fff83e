pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// CopyFeedbackOverlay: declare it once over the main view's grid (last child, filling it). It plays
// AnimationsHelper.CopyAnimation: for each run a black rectangle darkens the view to 40 % and back
// (200 ms each way), lets every press through, and goes 200 ms later.
Item {
    id: overlay

    enabled: false

    Component.onCompleted: AnimationsHelper.attachOverlay()
    Component.onDestruction: AnimationsHelper.detachOverlay()

    ListModel {
        id: runs
    }
    Connections {
        target: AnimationsHelper
        function onCopyRunStarted(run: int) {
            runs.append({ run: run, done: false })
        }
    }

    // Rectangles go at the next turn of the event loop, never from inside their own animation.
    function finish(index: int, run: int) {
        runs.setProperty(index, "done", true)
        AnimationsHelper.copyRunFinished(run)
        Qt.callLater(overlay.removeFinished)
    }
    function removeFinished() {
        for (let i = runs.count - 1; i >= 0; --i) {
            if (runs.get(i).done)
                runs.remove(i)
        }
    }

    Repeater {
        model: runs

        Rectangle {
            id: shade
            required property int run
            required property int index

            width: overlay.width
            height: overlay.height
            color: "#FF000000"
            opacity: 0

            SequentialAnimation {
                running: true
                OpacityAnimation { target: shade; from: 0; to: 0.4; duration: 200 }
                OpacityAnimation { target: shade; from: 0.4; to: 0; duration: 200 }
                PauseAnimation { duration: 200 }
                ScriptAction { script: overlay.finish(shade.index, shade.run) }
            }
        }
    }
}
