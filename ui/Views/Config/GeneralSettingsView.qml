// The general page: what opens at start-up, the delete confirmations, sub-folders and the file
// history, and where deleting a file moves. Every change is saved at once.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    GeneralSettingsPage {
        id: page
        vm: root.vm
    }

    SettingsHeading {
        id: applicationStartupBoxLabel
        text: root.texts.ApplicationStartup
    }
    SettingsComboBox {
        objectName: "ApplicationStartupBox"
        label: applicationStartupBoxLabel
        model: [root.texts.None, root.texts.OpenLastFile]
        selectedIndex: page.startUpIndex
        onChosen: index => page.chooseStartUp(index)
    }
    SettingsHeading {
        text: root.texts.FileManagement
    }
    SettingsSwitch {
        objectName: "PermanentDeletionSwitch"
        text: root.texts.ShowConfirmationDialogWhenPermanentlyDeletingFile
        enabled: root.settings !== null
        value: root.settings ? root.settings.IsShowingPermanentDeletionDialog : false
        onFlipped: on => root.settings.IsShowingPermanentDeletionDialog = on
    }
    SettingsSwitch {
        objectName: "RecycleSwitch"
        text: root.texts.ShowConfirmationDialogWhenMovingFileToRecycleBin
        enabled: root.settings !== null
        value: root.settings ? root.settings.IsShowingRecycleDialog : false
        onFlipped: on => root.settings.IsShowingRecycleDialog = on
    }
    SettingsSwitch {
        objectName: "SubdirectoriesSwitch"
        text: root.texts.SearchSubdirectory
        value: root.vm.GlobalSettings.IsIncludingSubdirectories
        onFlipped: root.vm.Tools.ToggleSubdirectoriesCommand.execute()
    }
    SettingsSwitch {
        objectName: "FileHistorySwitch"
        text: root.texts.ToggleFileHistory
        value: root.vm.GlobalSettings.IsFileHistoryEnabled
        onFlipped: root.vm.Tools.ToggleFileHistoryTask.execute()
    }
    SettingsHeading {
        id: deletingFileBoxLabel
        text: root.texts.WhenDeletingAFile
    }
    SettingsComboBox {
        objectName: "DeletingFileBox"
        label: deletingFileBoxLabel
        model: [root.texts.NavigateForwards, root.texts.NavigateBackwards]
        selectedIndex: page.deletingIndex
        onChosen: index => page.chooseDeleting(index)
    }
}
