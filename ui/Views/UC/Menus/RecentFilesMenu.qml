// The recent-files submenu of the context menu: a button row (clear the history, open the history
// file, flip the order), then the history's rows, pinned ones first under their heading. A click on a
// row opens its path and closes the menu; the pin beside a row (shown under the pointer) pins or
// unpins it. The rows follow the history while the menu is open.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Menu {
    id: menu

    objectName: "RecentFilesMenu"

    required property QtObject vm
    readonly property FileHistoryMenuController history: FileHistoryMenuController {
        viewModel: menu.vm
        onCloseRequested: menu.closeRequested()
    }
    // A row or the history-file button ran: the whole menu closes.
    signal closeRequested

    // Wide enough for the button row and a row with its pin.
    contentWidth: rows.implicitWidth
    onAboutToShow: history.refresh()

    Item {
        objectName: "RecentFilesHeader"
        implicitWidth: rows.implicitWidth
        implicitHeight: clearButton.implicitHeight

        TextIconButton {
            id: clearButton

            objectName: "HistoryClearButton"
            anchors.left: parent.left
            text: menu.history.clearText
            iconData: "RecycleGeometry"
            iconWidth: 12
            iconHeight: 12
            textMargin.left: 5
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            isRepeatEnabled: false
            StyleClass.hover: StyleClass.ErrorHover
            onClicked: menu.history.clear()
        }
        TextIconButton {
            objectName: "HistoryFileButton"
            anchors.left: clearButton.right
            anchors.leftMargin: 5
            visible: menu.history.canShowHistoryFile
            text: menu.history.historyFileText
            iconImage: "SquareLibrary"
            iconWidth: 12
            iconHeight: 12
            textMargin.left: 5
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            isRepeatEnabled: false
            ToolTip.visible: hovered && menu.history.historyFile.length > 0
            ToolTip.text: menu.history.historyFile
            StyleClass.hover: StyleClass.Hover
            onClicked: menu.history.showHistoryFile()
        }
        IconButton {
            objectName: "HistorySortButton"
            anchors.right: parent.right
            height: clearButton.height
            iconImage: menu.history.isSortingDescending ? "SortDescImage" : "SortAscImage"
            iconWidth: 12
            iconHeight: 12
            leftPadding: 8
            rightPadding: 8
            isRepeatEnabled: false
            backgroundColor: "transparent"
            StyleClass.hover: StyleClass.Hover
            onClicked: menu.history.toggleSort()
        }
    }

    MenuSeparator {}

    RecentFilesList {
        id: rows

        objectName: "RecentFilesContent"
        history: menu.history
    }
}
