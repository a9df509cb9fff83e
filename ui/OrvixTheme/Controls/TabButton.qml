pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every TabButton (a tab's header): 14 across and 9 down of padding, text in `foreground` (the page's
// faded text colour, the accent's text colour on the accent fill of a selected tab), left-aligned,
// right-aligned when its bar has the strip on the right. The header fill shows the state, and the whole header fades with it:
//   at rest: transparent at 0.88; under the pointer: AltBackgroundHoverColor at 0.88;
//   selected (checked): AccentColor at 1; selected with StyleClass.alt: SoftenColor at 1 with a
//   frame of 1 in the main border colour and corners of 6; disabled and not selected: half opacity.
T.TabButton {
    id: control

    property color foreground: control.checked && !control.StyleClass.alt ? Theme.AccentTextColor
                                                                          : Theme.PageTextFadedColor
    readonly property TabBar bar: control.T.TabBar.tabBar as TabBar
    readonly property int placement: bar ? bar.placement : Qt.TopEdge
    readonly property bool altSelected: control.checked && control.StyleClass.alt

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip (and press it as a click does).
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    font.family: "Roboto"
    font.weight: Font.Medium

    // In a column strip every tab takes the strip's width.
    Binding on width {
        when: control.placement === Qt.LeftEdge || control.placement === Qt.RightEdge
        value: control.T.TabBar.tabBar ? control.T.TabBar.tabBar.availableWidth : control.implicitWidth
    }

    contentItem: Text {
        objectName: "tabText"
        text: control.text
        font: control.font
        color: control.foreground
        opacity: header.opacity
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: control.placement === Qt.RightEdge ? Text.AlignRight : Text.AlignLeft
    }
    FocusFramePart {
        control: control
    }
    background: Rectangle {
        id: header
        objectName: "tabHeader"
        color: control.altSelected ? Theme.SoftenColor
             : control.checked ? Theme.AccentColor
             : control.hovered ? Theme.AltBackgroundHoverColor : "#00ffffff"
        opacity: control.checked ? 1 : control.enabled ? 0.88 : Theme.ThemeDisabledOpacity
        border.width: control.altSelected ? 1 : 0
        border.color: Theme.MainBorderColor
        radius: control.altSelected ? 6 : 0
    }
}
