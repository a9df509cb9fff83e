// The tile-size slider: edits the shared tile height in whole steps, within the limits of the gallery
// that is open when it is shown (bottom 25 to 125, full 45 to 350). Letting go saves the new size.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Slider {
    id: slider

    required property MainViewModel vm
    readonly property GalleryItemViewModel item: vm.Gallery.GalleryItem

    implicitWidth: 270
    implicitHeight: 30
    stepSize: 1
    snapMode: Slider.SnapAlways
    // The value comes after the range (setMaxAndMin): a slider keeps a value it was given only
    // within the range it had then.
    onMoved: item.ItemHeight = value
    onPressedChanged: if (!pressed) vm.Gallery.commitItemSize()
    onVisibleChanged: if (visible) setMaxAndMin()
    Component.onCompleted: setMaxAndMin()

    // The limits follow the gallery that is open at the time the slider is shown; then the value,
    // which follows the size from there on.
    function setMaxAndMin() {
        if (vm.Gallery.IsFullGalleryOpen) {
            to = item.MaxExpandedGalleryItemHeight;
            from = item.MinExpandedGalleryItemHeight;
        } else {
            to = item.MaxGalleryItemHeight;
            from = item.MinGalleryItemHeight;
        }
        value = Qt.binding(() => slider.item.ItemHeight);
    }
}
