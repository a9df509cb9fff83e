// One tab's page of the settings view in its scrolling area: the page, centred, and whether the tab
// can be chosen (a page may say `available: false` while the program does not offer it).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ScrollView {
    id: scroller

    readonly property Item page: contentChildren.length > 0 ? contentChildren[0] : null
    readonly property bool available: page !== null && (page.available === undefined || page.available)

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
