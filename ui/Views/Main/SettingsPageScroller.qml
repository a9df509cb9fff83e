// One tab's page of the settings view in its scrolling area: the page, centred, and whether the tab
// can be chosen (`available`, bound to the page's own where a page may not be offered).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ScrollView {
    id: scroller

    readonly property Item page: contentChildren.length > 0 ? contentChildren[0] : null
    property bool available: true

    clip: true
    contentWidth: availableWidth
    contentHeight: page ? page.implicitHeight + 25 : 0

    Binding {
        when: scroller.page !== null
        target: scroller.page
        property: "x"
        value: Math.max(0, (scroller.availableWidth - scroller.page.width) / 2)
    }
    Binding {
        when: scroller.page !== null
        target: scroller.page
        property: "y"
        value: 5
    }
}
