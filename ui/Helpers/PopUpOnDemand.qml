// A pop-up (a menu card, a dialog) made from its file the first time it is wanted and kept from then
// on: its file, and the files and modules it uses, are read then instead of when the window is built,
// which it is no part of. A pop-up is no item, which a Loader could make: this item holds it. Give the
// file with Qt.resolvedUrl and the pop-up's properties in `initial` (a binding as Qt.binding); reach
// its signals through `popUp`.
import QtQuick

Item {
    id: holder

    required property url view
    required property bool wanted
    property var initial: ({})
    // The pop-up, once made.
    property QtObject popUp: null

    function make() {
        if (holder.popUp || !holder.wanted)
            return;
        const component = Qt.createComponent(holder.view);
        if (component.status !== Component.Ready) {
            console.warn(component.errorString());
            return;
        }
        holder.popUp = component.createObject(holder, holder.initial);
    }

    onWantedChanged: make()
    Component.onCompleted: make()
}
