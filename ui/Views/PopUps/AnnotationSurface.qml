// The editor's drawing surface: the display copy of the picture fitted into the room it has (aspect
// kept, enlarged or reduced), the annotation layer over it, and the pointer, whose positions reach
// the editor in pixels of the upright picture. Only the annotation layer redraws during a drag.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: surface

    required property AnnotationEditorViewModel editor
    readonly property real imageWidth: editor ? editor.ImageWidth : 0
    readonly property real imageHeight: editor ? editor.ImageHeight : 0
    // Display units per image pixel.
    readonly property real scale: imageWidth > 0 && imageHeight > 0
                                  ? Math.min(width / imageWidth, height / imageHeight) : 0

    signal pressedOnSurface

    Item {
        id: fitted

        objectName: "EditorCanvas"
        anchors.centerIn: parent
        width: surface.imageWidth * surface.scale
        height: surface.imageHeight * surface.scale

        PicBox {
            anchors.fill: parent
            source: surface.editor ? surface.editor.DisplayImage : undefined
        }
        AnnotationCanvas {
            objectName: "AnnotationLayer"
            anchors.fill: parent
            editor: surface.editor
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            preventStealing: true
            cursorShape: Qt.CrossCursor
            onPressed: mouse => {
                surface.pressedOnSurface();
                surface.editor.press(mouse.x / surface.scale, mouse.y / surface.scale, mouse.button === Qt.LeftButton);
            }
            onPositionChanged: mouse => surface.editor.move(mouse.x / surface.scale, mouse.y / surface.scale)
            onReleased: surface.editor.release()
            onCanceled: surface.editor.release()
        }
    }
}
