pragma ComponentBehavior: Bound
// The batch window's resize settings: compression, quality, the format to convert to, the resize
// mode and, under it, the values of the chosen mode.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts

    spacing: 15
    topPadding: 15
    bottomPadding: 15

    component Label: Text {
        width: 130
        leftPadding: 5
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: Theme.MainTextColor
    }
    component Choice: ComboBox {
        width: 252
        height: 30
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }
    component ValueCaption: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: Theme.MainTextColor
        font.weight: Font.Medium
    }
    component SizeBox: NumTextBox {
        width: 110
        height: 35
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        backgroundColor: Theme.SecondaryBackgroundColor
        radius: 4
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Label {
            id: compressionLabel
            text: root.texts.Compression
        }
        Choice {
            objectName: "CompressionComboBox"
            label: compressionLabel
            model: root.batch ? root.batch.CompressionModes : []
            currentIndex: root.batch ? root.batch.SelectedCompressionMode : 0
            onActivated: index => root.batch.SelectedCompressionMode = index
        }
    }
    // The quality the outputs are written at: the chosen one, or their encoder's default while the
    // box is off; lossless outputs have none to choose, and a note stands for the number when the
    // list's formats are written at different qualities.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        enabled: root.batch !== null && root.batch.QualityApplies
        Label {
            id: qualityLabel
            text: root.texts.Quality
            enabled: quality.checked
            opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
        }
        CheckBox {
            id: quality
            objectName: "IsQualityEnabledBox"
            label: qualityLabel
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 10
            rightPadding: 6
            StyleClass.hover: StyleClass.AltHover
            checked: root.batch ? root.batch.IsQualityEnabled : false
            onToggled: root.batch.IsQualityEnabled = checked
        }
        CustomSlider {
            id: qualitySlider
            objectName: "QualitySlider"
            label: qualityLabel
            anchors.verticalCenter: parent.verticalCenter
            width: 170
            from: 1
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            enabled: quality.checked
            onMoved: root.batch.QualityValue = value
        }
        Text {
            objectName: "QualityValueText"
            anchors.verticalCenter: parent.verticalCenter
            // Room for "100": the row keeps its place whatever it shows.
            width: 40
            leftPadding: 10
            enabled: quality.checked
            opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
            color: Theme.MainTextColor
            // No one number when the list's formats are written at different qualities: the note says so.
            text: root.batch && root.batch.QualityNote.length > 0 ? "" : Math.round(qualitySlider.value)
        }
        // Set again whenever what is written changes, also after the user moved the slider (which
        // ends a plain binding of its value).
        Binding {
            target: qualitySlider
            property: "value"
            value: root.batch ? root.batch.ShownQuality : 75
            when: !qualitySlider.pressed
            restoreMode: Binding.RestoreNone
        }
    }
    Text {
        objectName: "QualityNoteText"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: text.length > 0
        color: Theme.MainTextColor
        opacity: Theme.ThemeDisabledOpacity
        text: root.batch ? root.batch.QualityNote : ""
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 11
        Label {
            id: conversionLabel
            text: root.texts.ConvertTo
        }
        Choice {
            objectName: "ConversionComboBox"
            label: conversionLabel
            model: root.batch ? root.batch.ConversionTargets : []
            currentIndex: root.batch ? root.batch.SelectedConversionTarget : 0
            onActivated: index => root.batch.SelectedConversionTarget = index
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Label {
            id: resizeLabel
            objectName: "ResizeTextBlock"
            text: root.texts.Resize
        }
        Choice {
            objectName: "ResizeComboBox"
            label: resizeLabel
            model: root.batch ? root.batch.ResizeModes : []
            currentIndex: root.batch ? root.batch.SelectedResizeMode : 0
            onActivated: index => root.batch.SelectResizeMode(index)
        }
    }

    // Exactly one of these shows, by the resize mode; none without resizing.
    Row {
        objectName: "PercentagePanel"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        visible: root.batch !== null && root.batch.IsPercentageResizing
        ValueCaption {
            id: percentageLabel
            text: root.texts.Percentage
        }
        FuncTextBox {
            objectName: "PercentageValueBox"
            label: percentageLabel
            width: 130
            height: 35
            text: root.batch ? root.batch.PercentageValue : ""
            onTextChanged: {
                const value = Number(text);
                if (root.batch && text.trim() !== "" && !isNaN(value))
                    root.batch.PercentageValue = value;
            }
        }
        ValueCaption { text: "%" }
    }
    Row {
        objectName: "WidthAndHeightPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.batch !== null && root.batch.IsWidthAndHeightResizing
        Row {
            spacing: 10
            ValueCaption {
                id: widthLabel
                text: root.texts.Width
            }
            SizeBox {
                objectName: "WidthValueBox"
                label: widthLabel
                text: root.batch ? root.batch.WidthValue : ""
                onTextChanged: if (root.batch && text !== "")
                    root.batch.WidthValue = Number(text)
            }
        }
        IconButton {
            objectName: "AspectRatioButton"
            Accessible.name: root.texts.ReadAbleAspectRatio
            width: 38
            height: 35
            anchors.verticalCenter: parent.verticalCenter
            leftInset: 0
            StyleClass.hover: StyleClass.AltHover
            iconImage: root.batch && root.batch.IsKeepingAspectRatio ? "LinkChainImage" : "UnlinkChainImage"
            iconWidth: 21
            iconHeight: 21
            isRepeatEnabled: false
            onClicked: root.batch.ToggleAspectRatio()
        }
        Row {
            spacing: 10
            ValueCaption {
                id: heightLabel
                text: root.texts.Height
            }
            SizeBox {
                objectName: "HeightValueBox"
                label: heightLabel
                text: root.batch ? root.batch.HeightValue : ""
                onTextChanged: if (root.batch && text !== "")
                    root.batch.HeightValue = Number(text)
            }
        }
    }
    Row {
        objectName: "WidthPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        visible: root.batch !== null && root.batch.IsWidthResizing
        ValueCaption {
            id: singleWidthLabel
            text: root.texts.Width
        }
        SizeBox {
            objectName: "SingleWidthValueBox"
            label: singleWidthLabel
            width: 175
            text: root.batch ? root.batch.SingleWidthValue : ""
            onTextChanged: if (root.batch && text !== "")
                root.batch.SingleWidthValue = Number(text)
        }
    }
    Row {
        objectName: "HeightPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        visible: root.batch !== null && root.batch.IsHeightResizing
        ValueCaption {
            id: singleHeightLabel
            text: root.texts.Height
        }
        SizeBox {
            objectName: "SingleHeightValueBox"
            label: singleHeightLabel
            width: 175
            text: root.batch ? root.batch.SingleHeightValue : ""
            onTextChanged: if (root.batch && text !== "")
                root.batch.SingleHeightValue = Number(text)
        }
    }
}
