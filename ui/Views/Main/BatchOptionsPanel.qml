pragma ComponentBehavior: Bound
// The batch window's options: output folder, format, compression, quality, resize mode with its
// values, thumbnails, and Cancel and Start.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts
    signal pickOutputFolder
    signal cancelRequested

    spacing: 10

    component Caption: Text {
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.isDark ? Theme.SecondaryTextColor : Theme.MainTextColor
    }
    component Choice: ComboBox {
        width: 200
        height: 30
    }

    Caption { text: root.texts.OutputFolder }
    Row {
        spacing: 8
        FuncTextBox {
            objectName: "OutputFolderBox"
            width: root.width - 110
            height: 32
            text: root.batch ? root.batch.OutputFolder : ""
            onTextChanged: if (root.batch)
                root.batch.OutputFolder = text
        }
        Button {
            objectName: "PickOutputFolderButton"
            width: 100
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AltHover
            text: root.texts.Folder
            onClicked: root.pickOutputFolder()
        }
    }
    Grid {
        columns: 2
        columnSpacing: 16
        rowSpacing: 6
        Caption { text: root.texts.ConvertTo }
        Caption { text: root.texts.Compression }
        Choice {
            objectName: "ConversionComboBox"
            model: root.batch ? root.batch.ConversionTargets : []
            currentIndex: root.batch ? root.batch.SelectedConversionTarget : 0
            onActivated: index => root.batch.SelectedConversionTarget = index
        }
        Choice {
            objectName: "CompressionComboBox"
            model: root.batch ? root.batch.CompressionModes : []
            currentIndex: root.batch ? root.batch.SelectedCompressionMode : 1
            onActivated: index => root.batch.SelectedCompressionMode = index
        }
    }
    Row {
        spacing: 10
        CheckBox {
            objectName: "IsQualityEnabledBox"
            text: root.texts.Quality
            checked: root.batch ? root.batch.IsQualityEnabled : false
            onToggled: root.batch.IsQualityEnabled = checked
        }
        CustomSlider {
            objectName: "QualitySlider"
            width: 200
            from: 1
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            enabled: root.batch ? root.batch.IsQualityEnabled : false
            value: root.batch ? root.batch.QualityValue : 75
            onMoved: root.batch.QualityValue = value
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.isDark ? Theme.SecondaryTextColor : Theme.MainTextColor
            text: root.batch ? root.batch.QualityValue : ""
        }
    }
    Caption { text: root.texts.Resize }
    Row {
        spacing: 8
        Choice {
            objectName: "ResizeComboBox"
            model: root.batch ? root.batch.ResizeModes : []
            currentIndex: root.batch ? root.batch.SelectedResizeMode : 0
            onActivated: index => root.batch.SelectResizeMode(index)
        }
        NumTextBox {
            objectName: "PercentageValueBox"
            width: 80
            height: 30
            visible: root.batch && root.batch.IsPercentageResizing
            text: root.batch ? root.batch.PercentageValue : ""
            onTextChanged: if (root.batch && text !== "")
                root.batch.PercentageValue = Number(text)
        }
        NumTextBox {
            objectName: "WidthValueBox"
            width: 80
            height: 30
            visible: root.batch && (root.batch.IsWidthAndHeightResizing || root.batch.IsWidthResizing)
            text: root.batch ? (root.batch.IsWidthResizing ? root.batch.SingleWidthValue : root.batch.WidthValue) : ""
            onTextChanged: if (root.batch && text !== "") {
                if (root.batch.IsWidthResizing)
                    root.batch.SingleWidthValue = Number(text);
                else
                    root.batch.WidthValue = Number(text);
            }
        }
        IconButton {
            objectName: "AspectRatioButton"
            width: 32
            height: 30
            visible: root.batch && root.batch.IsWidthAndHeightResizing
            iconData: root.batch && root.batch.IsKeepingAspectRatio ? "LinkChainImage" : "UnlinkChainImage"
            iconWidth: 18
            iconHeight: 18
            onClicked: root.batch.ToggleAspectRatio()
        }
        NumTextBox {
            objectName: "HeightValueBox"
            width: 80
            height: 30
            visible: root.batch && (root.batch.IsWidthAndHeightResizing || root.batch.IsHeightResizing)
            text: root.batch ? (root.batch.IsHeightResizing ? root.batch.SingleHeightValue : root.batch.HeightValue) : ""
            onTextChanged: if (root.batch && text !== "") {
                if (root.batch.IsHeightResizing)
                    root.batch.SingleHeightValue = Number(text);
                else
                    root.batch.HeightValue = Number(text);
            }
        }
    }
    Caption { text: root.texts.Thumbnail }
    Choice {
        id: thumbCount
        objectName: "ThumbnailsComboBox"
        model: root.batch ? root.batch.ThumbnailAmounts : []
        currentIndex: root.batch ? root.batch.ThumbnailCount : 0
        onActivated: index => root.batch.ThumbnailCount = index
    }
    Repeater {
        model: root.batch ? root.batch.ThumbnailCount : 0
        delegate: BatchThumbRow {
            batch: root.batch
            texts: root.texts
        }
    }
    Row {
        spacing: 12
        Button {
            objectName: "CancelButton"
            width: 120
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AltHover
            text: root.texts.Cancel
            onClicked: root.cancelRequested()
        }
        Button {
            objectName: "StartButton"
            width: 120
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AccentHover
            backgroundColor: Theme.AccentColor
            text: root.texts.Start
            enabled: root.batch && root.batch.OutputFolder.trim() !== "" && root.batch.SelectedFiles.length > 0
            onClicked: root.batch.Start()
        }
    }
}
