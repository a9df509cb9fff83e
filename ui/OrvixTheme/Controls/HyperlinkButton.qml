pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A link: its text underlined in `foreground`, on nothing, with the hand cursor over it; idle,
// hovered and pressed look the same. A click opens `navigateUri` in the web browser (web addresses
// only: http and https). Disabled: half opacity.
T.Button {
    id: control

    property url navigateUri
    property color foreground: Theme.MainTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    hoverEnabled: true
    // Tab reaches it in a tool window (an ApplicationWindow), not in the main window.
    focusPolicy: control.T.ApplicationWindow.window ? Qt.TabFocus : Qt.NoFocus
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    font.underline: true

    onClicked: {
        const scheme = navigateUri.toString().split(":")[0].toLowerCase()
        if (scheme === "http" || scheme === "https")
            Qt.openUrlExternally(navigateUri)
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.foreground
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
    }
    FocusFramePart {
        control: control
    }
    background: Item {}
}
