// Every view-model member a view binds, by view, exists on our type with the access its bindings
// need, and tells its changes: a member a view writes back (a switch, a slider, a box) is writable; a
// holder a view reads through (a child view model, a command) is not, so no binding can replace it;
// and each notifies, or is constant. Reactive values are plain properties with a Changed signal (X,
// not X.Value). The interface texts are checked by TranslationViewModelPropertiesTest; the view
// commands bound as methods by ViewCommandsTableTest.
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/FileAssociationsViewModel.h"
#include "ui/ViewModels/FileSortingViewModel.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/GlobalSettingsViewModel.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/ImageCropperViewModel.h"
#include "ui/ViewModels/KeybindingsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/NavigationViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include "ui/ViewModels/PrintSettings.h"
#include "ui/ViewModels/SettingsViewModel.h"
#include "ui/ViewModels/ToolsViewModel.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/Main/ImageInfoController.h"
#include "ui/Views/Main/ImageInfoFileActions.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace mervane;

namespace {

// The kind of a row decides which assertions it gets in the switch of
// EveryBoundMemberExistsWithItsAccessAndNotifies; the readable check and the notify-or-constant
// check run for each row whatever its kind. Two kinds may share the same assertions and still say
// different things to the reader, as Holder and Fixed do. A new kind needs a case in that switch,
// or its rows pass on the shared checks alone.
enum Access {
    // A child view model or a command the view reads through: read-only.
    Holder,
    // A child view model the program sets when its window opens (null before): it notifies.
    Settable,
    // A value the view shows; the value may be written by the program itself.
    OneWay,
    // A value the view writes back: writable.
    TwoWay,
    // A fixed number: read-only.
    Fixed,
    // A value the view shows and changes through the method named in the row.
    Method,
};

// One row of the table: a member, the type that owns it and the access its bindings need. It is an
// aggregate filled by position, so the order of the fields is part of the table's format; moving
// one would mean rewriting the rows.
struct Pair
{
    // The static meta-object stands for the class itself, so the table tests can ask about a
    // member without creating a view model or any services behind it. The pointer is borrowed from
    // a static object and is not owned by the row.
    const QMetaObject* type;
    // The name exactly as the property is declared, since the lookup compares it case by case:
    // "FileInfo" and "fileName" are both right for their own types. A misspelt name still compiles
    // and shows up only as a missing member when the test runs.
    const char* property;
    // What the test demands of the property, not what it reads from it. When a view starts writing
    // to a value it used to show, the row has to move from OneWay to TwoWay, since OneWay places
    // no demand on write access.
    Access access;
    // Stays null in rows with three initializers, which skips the method check. When given, it
    // must be the normalized signature, since it is looked up as text: "setFileTime(int,QString)"
    // has no space after the comma, and a parameter taken as a const reference to QString is still
    // written as plain QString.
    const char* writer = nullptr; // for Method: the invokable that writes the value
};

// The one table behind both the access test and the FINAL test, so a row added here is held to
// both sets of rules. The groups only help the reader: the tests walk the rows one by one and no
// row depends on another. A member newly bound in a view needs a row here, because nothing in
// these tests reads the views themselves.
const Pair kPairs[] = {
    // controls
    { &ui::MainViewModel::staticMetaObject, "Orvixer", Holder },
    { &ui::OrvixerModel::staticMetaObject, "FileInfo", OneWay },
    // settings pages
    { &ui::MainViewModel::staticMetaObject, "Translation", Holder },
    { &ui::MainViewModel::staticMetaObject, "Tools", Holder },
    { &ui::MainViewModel::staticMetaObject, "Gallery", Holder },
    { &ui::MainViewModel::staticMetaObject, "GlobalSettings", Holder },
    { &ui::MainViewModel::staticMetaObject, "MainWindow", Holder },
    { &ui::MainViewModel::staticMetaObject, "SettingsViewModel", Settable },
    { &ui::MainViewModel::staticMetaObject, "AssociationsViewModel", Settable },
    { &ui::SettingsViewModel::staticMetaObject, "IsConstrainingBackgroundColor", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsBottomGalleryShownInHiddenUI", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsShowingPermanentDeletionDialog", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsShowingRecycleDialog", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "MouseDoubleClickBehaviorIndex", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "NavSpeed", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "SlideshowSpeed", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "WindowMargin", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsStayingCentered", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsOpeningInSameWindow", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsShowingConfirmationOnEsc", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsResettingZoomOnImageChange", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsAvoidingZoomingOut", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsZoomAnimated", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsShowingZoomPercentagePopup", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsShowingZoomPreviewer", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "ZoomSpeed", TwoWay },
    { &ui::SettingsViewModel::staticMetaObject, "MouseDoubleClickBehaviors", OneWay },
    { &ui::SettingsViewModel::staticMetaObject, "IsUsingTouchpad", OneWay },
    { &ui::SettingsViewModel::staticMetaObject, "GetNavSpeed", OneWay },
    { &ui::SettingsViewModel::staticMetaObject, "GetSlideshowSpeed", OneWay },
    { &ui::SettingsViewModel::staticMetaObject, "GetZoomSpeed", OneWay },
    { &ui::ToolsViewModel::staticMetaObject, "RestartCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleConstrainBackgroundColorCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleBottomGalleryShownInHiddenUICommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleSubdirectoriesCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleFileHistoryTask", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleScrollCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ShowSideBySideCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleBottomNavBarCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleUICommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleFadeInButtonsOnHoverCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleHoverbarCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleUsingTouchPadCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleLoopingCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleTaskbarProgressCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ChangeAutoFitCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ChangeTopMostCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ToggleOpeningInSameWindowCommand", Holder },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsIncludingSubdirectories", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsFileHistoryEnabled", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsStretched", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsScrollingEnabled", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsLooping", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsShowingTaskbarProgress", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsAutoFit", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "IsTopMost", TwoWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsUIShown", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "IsShowingSideBySide", TwoWay },
    { &ui::GalleryViewModel::staticMetaObject, "ToggleBottomGalleryCommand", Holder },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryItem", Holder },
    { &ui::GalleryViewModel::staticMetaObject, "IsBottomGalleryShown", TwoWay },
    { &ui::GalleryItemViewModel::staticMetaObject, "MaxExpandedGalleryItemHeight", Fixed },
    { &ui::GalleryItemViewModel::staticMetaObject, "MinExpandedGalleryItemHeight", Fixed },
    { &ui::GalleryItemViewModel::staticMetaObject, "MaxGalleryItemHeight", Fixed },
    { &ui::GalleryItemViewModel::staticMetaObject, "MinGalleryItemHeight", Fixed },
    { &ui::GalleryItemViewModel::staticMetaObject, "ExpandedGalleryItemHeight", TwoWay },
    { &ui::GalleryItemViewModel::staticMetaObject, "BottomGalleryItemHeight", TwoWay },
    { &ui::FileAssociationsViewModel::staticMetaObject, "IsProcessing", OneWay },
    { &ui::FileAssociationsViewModel::staticMetaObject, "Opacity", OneWay },
    { &ui::FileAssociationsViewModel::staticMetaObject, "FilterText", TwoWay },
    { &ui::FileAssociationsViewModel::staticMetaObject, "ClearFilterCommand", Holder },
    { &ui::FileAssociationsViewModel::staticMetaObject, "SelectAllCommand", Holder },
    { &ui::FileAssociationsViewModel::staticMetaObject, "UnselectAllCommand", Holder },
    { &ui::FileAssociationsViewModel::staticMetaObject, "ResetCommand", Holder },
    { &ui::FileAssociationsViewModel::staticMetaObject, "ApplyCommand", Holder },
    { &ui::FileAssociationsViewModel::staticMetaObject, "UnassociateCommand", Holder },
    // gallery views
    { &ui::GalleryItemViewModel::staticMetaObject, "ItemHeight", TwoWay },
    { &ui::GalleryItemViewModel::staticMetaObject, "ItemWidth", OneWay },
    { &ui::GalleryItemViewModel::staticMetaObject, "ItemMargin", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryItemStretchCommand", Holder },
    { &ui::GalleryViewModel::staticMetaObject, "CloseGalleryCommand", Holder },
    { &ui::GalleryViewModel::staticMetaObject, "ToggleGalleryCommand", Holder },
    { &ui::GalleryViewModel::staticMetaObject, "IsUniformMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsUniformToFillMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsFillMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsNoneMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsSquareMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsFillSquareMenuChecked", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "IsGalleryExpanded", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryStretch", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryVerticalAlignment", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryOrientation", OneWay },
    { &ui::ToolsViewModel::staticMetaObject, "PrintCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "OpenWithCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "LocateOnDiskCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "CopyFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "DuplicateFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "RecycleFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "CopyBase64Command", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperFilledCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperFittedCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperStretchedCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperCenteredCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperTiledCommand", Holder },
    { &ui::OrvixerModel::staticMetaObject, "ImageSource", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "Index", TwoWay },
    { &ui::GlobalSettingsViewModel::staticMetaObject, "ShowSetAsWallpaper", OneWay },
    // batch, convert and effects views
    { &ui::MainViewModel::staticMetaObject, "BatchResizeViewModel", Settable },
    { &ui::MainViewModel::staticMetaObject, "Window", Holder },
    { &core::BatchResizeViewModel::staticMetaObject, "IsRunning", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ProcessedFiles", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsIndeterminate", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ProgressMaximum", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "Progress", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsFinished", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SelectedFiles", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsFiltering", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "FilteredFiles", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "CompressionModes", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ConversionTargets", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ResizeModes", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ThumbnailAmounts", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsPercentageResizing", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsWidthAndHeightResizing", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsWidthResizing", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsHeightResizing", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsKeepingAspectRatio", OneWay },
    { &core::BatchResizeViewModel::staticMetaObject, "FilterText", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "OutputFolder", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "PercentageValue", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "WidthValue", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "HeightValue", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SingleWidthValue", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SingleHeightValue", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SelectedCompressionMode", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "IsQualityEnabled", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SelectedConversionTarget", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "SelectedResizeMode", TwoWay },
    { &core::BatchResizeViewModel::staticMetaObject, "ThumbnailCount", TwoWay },
    { &ui::ToolsViewModel::staticMetaObject, "SaveFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SaveFileAsCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "CopyImageCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "IsLoadingIndicatorShown", OneWay },
    // image information
    { &ui::MainViewModel::staticMetaObject, "InfoWindow", Settable },
    { &ui::MainViewModel::staticMetaObject, "Exif", Settable },
    { &core::ExifViewModel::staticMetaObject, "SizeMp", OneWay },
    { &core::ExifViewModel::staticMetaObject, "Resolution", OneWay },
    { &core::ExifViewModel::staticMetaObject, "PrintSizeCm", OneWay },
    { &core::ExifViewModel::staticMetaObject, "PrintSizeInch", OneWay },
    { &core::ExifViewModel::staticMetaObject, "AspectRatio", OneWay },
    { &core::ExifViewModel::staticMetaObject, "BitDepth", OneWay },
    { &core::ExifViewModel::staticMetaObject, "Orientations", OneWay },
    { &core::ExifViewModel::staticMetaObject, "Orientation", OneWay },
    { &core::ExifViewModel::staticMetaObject, "IsExifAvailable", OneWay },
    { &core::ExifViewModel::staticMetaObject, "ColorRepresentations", OneWay },
    { &core::ExifViewModel::staticMetaObject, "ResolutionUnits", OneWay },
    { &core::ExifViewModel::staticMetaObject, "ResolutionUnit", OneWay },
    { &core::ExifViewModel::staticMetaObject, "Compressions", OneWay },
    { &core::ExifViewModel::staticMetaObject, "Compression", OneWay },
    { &core::ExifViewModel::staticMetaObject, "SetDateTakenCommand", Holder },
    { &core::ExifViewModel::staticMetaObject, "OpenGoogleLinkCommand", Holder },
    { &core::ExifViewModel::staticMetaObject, "OpenBingLinkCommand", Holder },
    { &core::ExifViewModel::staticMetaObject, "DateTaken", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ColorRepresentation", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Authors", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Copyright", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Software", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Subject", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Title", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Comment", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Latitude", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Longitude", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Altitude", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "CompressedBitsPixel", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "CameraMaker", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "CameraModel", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "FNumber", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "MaxAperture", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ExposureBias", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ExposureTime", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ExposureProgram", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "DigitalZoom", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "FocalLength", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "FocalLength35Mm", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ISOSpeed", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "MeteringMode", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Contrast", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Saturation", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Sharpness", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "WhiteBalance", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "FlashEnergy", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "FlashMode", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "LightSource", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "Brightness", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "PhotometricInterpretation", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "LensMaker", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "LensModel", TwoWay },
    { &core::ExifViewModel::staticMetaObject, "ExifVersion", TwoWay },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "TextWidth", Fixed },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "TextBoxXlWidth", OneWay },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "IsCopyButtonEnabled", OneWay },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "TextBoxWidth", OneWay },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "HalfLineWidth", OneWay },
    { &core::ImageInfoWindowViewModel::staticMetaObject, "TextBoxXxlWidth", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ShouldOptimizeImageBeEnabled", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "PixelWidth", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "PixelHeight", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "Format", OneWay },
    { &ui::ToolsViewModel::staticMetaObject, "FilePropertiesCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "OptimizeImageCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "CopyFilePathCommand", Holder },
    // key bindings and main view
    { &ui::MainViewModel::staticMetaObject, "Keybindings", Settable },
    { &ui::MainViewModel::staticMetaObject, "Sorting", Holder },
    { &ui::MainViewModel::staticMetaObject, "Navigation", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "FilterText", TwoWay },
    { &ui::KeybindingsViewModel::staticMetaObject, "ResetKeybindingsCommand", Settable },
    { &ui::KeybindingsViewModel::staticMetaObject, "ClearFilteringCommand", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "FilteredKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "NavigationKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "ScrollAndRotateKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "ZoomKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "ImageControlKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "InterfaceConfigurationKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "FileManagementKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "SortFilesKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "CopyKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "ToolWindowsKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "WindowManagementKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "WindowScalingKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "StarRatingKeys", Holder },
    { &ui::KeybindingsViewModel::staticMetaObject, "IsFiltering", OneWay },
    { &ui::ToolsViewModel::staticMetaObject, "OpenFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "TogglePreviewModeCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "EnterEditingModeCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "OpenMosaicEditorCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "CropCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "StretchCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ChangeCtrlZoomCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ChangeBackgroundCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "SetAsWallpaperCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "FlipCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "RotateLeftCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "RotateRightCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "PasteCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleFullscreenCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "MaximizeCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "RestoreCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "ExitCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "IsPreviewMode", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ChangeCtrlZoomImage", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsBottomToolbarShown", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsFullscreen", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ShouldMaximizeBeShown", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ShouldRestore", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "CurrentView", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "RightControlOffSetMargin", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "AreOverlayWindowControlsVisible", OneWay },
    { &ui::NavigationViewModel::staticMetaObject, "NextCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "PreviousCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "Skip10Command", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "Skip100Command", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "Prev10Command", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "Prev100Command", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "FirstCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "LastCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "NextFolderCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "PreviousFolderCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "NextArchiveCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "PreviousArchiveCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesByNameCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesBySizeCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesByExtensionCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesByCreationTimeCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesByLastAccessTimeCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesRandomlyCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesAscendingCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortFilesDescendingCommand", Holder },
    { &ui::FileSortingViewModel::staticMetaObject, "SortOrder", OneWay },
    { &ui::FileSortingViewModel::staticMetaObject, "IsAscending", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ShouldCropBeEnabled", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ScaleX", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "GalleryWidth", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryMargin", OneWay },
    { &ui::GalleryViewModel::staticMetaObject, "GalleryMode", OneWay },
    // print preview, settings and resize views
    { &ui::MainViewModel::staticMetaObject, "PrintPreview", Settable },
    { &ui::PrintPreviewViewModel::staticMetaObject, "IsProcessing", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "Opacity", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "Printers", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PaperSizes", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "Orientations", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "ScaleModes", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "ColorModes", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PageHeight", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PageWidth", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PreviewImage", OneWay },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PrintSettings", Holder },
    { &ui::PrintPreviewViewModel::staticMetaObject, "CancelCommand", Holder },
    { &ui::PrintPreviewViewModel::staticMetaObject, "PrintCommand", Holder },
    { &ui::PrintSettings::staticMetaObject, "PrinterName", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "PaperSize", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "Orientation", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "ScaleMode", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "ColorMode", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "Copies", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "MarginTop", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "MarginBottom", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "MarginLeft", TwoWay },
    { &ui::PrintSettings::staticMetaObject, "MarginRight", TwoWay },
    { &ui::ToolsViewModel::staticMetaObject, "ShowSettingsFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ShowKeybindingsFileCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ResetSettingsCommand", Holder },
    // interface controls
    { &ui::MainWindowViewModel::staticMetaObject, "BottombarHeight", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "BottomScreenMargin", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "BottomCornerRadius", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "CanResize", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "AreHiddenUiShortcutsVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "TitlebarHeight", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "TitleMaxWidth", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsEditableTitlebarOpen", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ImageBackground", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleScrollBarVisibility", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ConstrainedImageBackground", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsFileMenuVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsImageMenuVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsSettingsMenuVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsToolsMenuVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "IsZoomPreviewerVisible", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "WindowMinHeight", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "WindowMinWidth", OneWay },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleFileMenuCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleImageMenuCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleToolsMenuCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "ToggleSettingsMenuCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "MinimizeCommand", Holder },
    { &ui::MainWindowViewModel::staticMetaObject, "CloseMenuCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ZoomOutCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ZoomInCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ShowSearchCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "StartSlideShowTask", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "OpenFolderCommand", Holder },
    { &ui::ToolsViewModel::staticMetaObject, "ResetZoomCommand", Holder },
    { &core::ExifViewModel::staticMetaObject, "SetExifRating1Command", Holder },
    { &core::ExifViewModel::staticMetaObject, "SetExifRating2Command", Holder },
    { &core::ExifViewModel::staticMetaObject, "SetExifRating3Command", Holder },
    { &core::ExifViewModel::staticMetaObject, "SetExifRating4Command", Holder },
    { &core::ExifViewModel::staticMetaObject, "SetExifRating5Command", Holder },
    { &ui::MainViewModel::staticMetaObject, "Crop", Settable },
    { &ui::MainViewModel::staticMetaObject, "HoverbarViewModel", Holder },
    { &ui::ImageCropperViewModel::staticMetaObject, "SaveCroppedImageAsCommand", Holder },
    { &ui::ImageCropperViewModel::staticMetaObject, "CopyCropImageCommand", Holder },
    { &ui::ImageCropperViewModel::staticMetaObject, "CloseCropCommand", Holder },
    { &ui::ImageCropperViewModel::staticMetaObject, "OverwriteCropImageCommand", Holder },
    { &ui::ImageCropperViewModel::staticMetaObject, "Bitmap", OneWay },
    { &ui::ImageCropperViewModel::staticMetaObject, "PixelSelectionWidth", OneWay },
    { &ui::ImageCropperViewModel::staticMetaObject, "PixelSelectionHeight", OneWay },
    { &ui::ImageCropperViewModel::staticMetaObject, "SelectionHeight", OneWay },
    { &ui::ImageCropperViewModel::staticMetaObject, "SelectionWidth", OneWay },
    { &ui::ImageCropperViewModel::staticMetaObject, "CanOverwriteOriginal", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "TitleTooltip", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "Title", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "GetIndex", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "Maximum", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ScrollViewerHeight", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ScrollViewerWidth", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ImageHeight", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ImageWidth", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "ImageType", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "SecondaryImageWidth", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "SecondaryImageSource", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "IsSingleImage", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "FilteredFileInfos", OneWay },
    { &ui::OrvixerModel::staticMetaObject, "RotationAngle", OneWay },
    { &ui::HoverbarViewModel::staticMetaObject, "IsHoverbarVisible", OneWay },
    { &ui::HoverbarViewModel::staticMetaObject, "MaxWidth", OneWay },
    { &ui::NavigationViewModel::staticMetaObject, "ReloadCommand", Holder },
    { &ui::NavigationViewModel::staticMetaObject, "LoadFileFromStringCommand", Holder },
    // image information: the current file's name, folder and full path (shown only; an edit box
    // renames or moves the file through its own action, never through these).
    { &ui::ImageInfoController::staticMetaObject, "fileName", OneWay },
    { &ui::ImageInfoController::staticMetaObject, "folder", OneWay },
    { &ui::ImageInfoController::staticMetaObject, "fullPath", OneWay },
    // image information: the file's creation, last-write and last-access times, written back by
    // the date pickers through setFileTime (on a worker; the times are read again afterwards).
    { &ui::ImageInfoFileActions::staticMetaObject, "creationTime", Method, "setFileTime(int,QString)" },
    { &ui::ImageInfoFileActions::staticMetaObject, "lastWriteTime", Method, "setFileTime(int,QString)" },
    { &ui::ImageInfoFileActions::staticMetaObject, "lastAccessTime", Method, "setFileTime(int,QString)" },
};

// Labels a failure with the row it came from. All rows share the same assertions in one loop, so
// without this label a failed check would give the source line but not the member concerned.
std::string where(const Pair& pair)
{
    // The first part is turned into a std::string because two plain character pointers cannot be
    // joined with +. The class name from the meta-object carries its namespaces, which keeps
    // members of the same name apart, such as FilterText on three different view models.
    return std::string(pair.type->className()) + "::" + pair.property;
}

// Works on meta-objects alone: each row is looked up by name, put through the shared checks, then
// through those of its access kind, and finally through the writer check if it names one. It
// proves how the members are declared, not what values they hold or when their signals are sent.
TEST(ViewModelPairsTest, EveryBoundMemberExistsWithItsAccessAndNotifies)
{
    // The EXPECT checks let the loop go on, so one run lists the wrong accesses of many rows. The
    // ASSERT checks leave the test function at once, so rows after a missing member are not looked
    // at until that one is put right.
    for (const Pair& pair : kPairs) {
        // The lookup also searches the base classes, so a member inherited by the named type
        // counts as present. It gives -1 when no class in the chain declares the name.
        const int index = pair.type->indexOfProperty(pair.property);
        // This has to stop the test rather than just record a failure: index -1 would give an
        // invalid property, and each check below would then report a wrong access for a member
        // that does not exist at all.
        ASSERT_GE(index, 0) << where(pair) << " is missing";
        // A light description of the declaration, held by value. It is tied to no object, which is
        // why only its flags are asked for here and never its value.
        const QMetaProperty property = pair.type->property(index);
        EXPECT_TRUE(property.isReadable()) << where(pair);
        // A binding runs again only when a property it read sends its notify signal. CONSTANT is
        // the other honest answer, as it promises the value will not change. A property with
        // neither would be read once and then leave the view showing an old value. Holders and
        // fixed numbers may pass by either route; the stricter kinds below narrow this.
        EXPECT_TRUE(property.hasNotifySignal() || property.isConstant())
            << where(pair) << " neither notifies nor is constant";
        // Each enumerator has its case and there is no default, so a compiler that checks switches
        // over enums can point out a kind added later and left out here.
        switch (pair.access) {
        // Both directions of the binding are needed: the write access carries the user's change
        // into the view model, and the signal carries changes made elsewhere back to the control.
        case TwoWay:
            EXPECT_TRUE(property.isWritable()) << where(pair) << " is written back by its view";
            // Stricter than the shared check above, which a constant property would also pass.
            // Without a signal, a switch would keep its old position after the same setting was
            // changed by a command or by another view.
            EXPECT_TRUE(property.hasNotifySignal()) << where(pair);
            break;
        // Three kinds share one rule: the property itself has no setter. They differ in why. A
        // holder must keep pointing to the same child for the bindings that read through it, a
        // fixed number has nothing to change, and a Method value is changed by a call instead of
        // an assignment.
        case Holder:
        case Fixed:
        case Method:
            // This looks at the property's declared setter only. A holder may still point to an
            // object whose own members are writable: "GlobalSettings" is read-only on
            // MainViewModel, while "IsLooping" inside it is TwoWay.
            EXPECT_FALSE(property.isWritable()) << where(pair) << " must not be replaced by a binding";
            break;
        // These holders can be null when a view first reads them. Being constant would satisfy the
        // shared check but not this one: the view would read null once and never learn that the
        // child view model had arrived. Write access is left open here, so the program may set the
        // holder through a property setter or in some other way.
        case Settable:
            EXPECT_TRUE(property.hasNotifySignal()) << where(pair) << " is set after the views bind";
            break;
        // Nothing to add to the shared checks. A OneWay property may or may not be writable,
        // because the program itself may set it; the row says only that the view does not write
        // it.
        case OneWay:
            break;
        }
        // The check depends on the writer being given, not on the access kind, so a new Method row
        // has to name its writer to have it checked. In the present table the three file times do
        // so, and all three name the same method.
        if (pair.writer) {
            // The whole signature is matched, not just the name. If the parameters of the method
            // change, for example from an int to another type, this gives -1 even though a method
            // called setFileTime is still there, and the row has to change with it.
            const int method = pair.type->indexOfMethod(pair.writer);
            // Stops the test for the same reason as the missing-property check: with -1 there is
            // no method whose kind could be asked for.
            ASSERT_GE(method, 0) << where(pair) << " has no " << pair.writer;
            // Qt keeps signals, slots, constructors and plain invokable methods apart. Only the
            // last kind passes, so turning the writer into a slot or a signal of the same
            // signature fails here although the lookup by signature still finds it.
            EXPECT_EQ(pair.type->method(method).methodType(), QMetaMethod::Method) << where(pair);
        }
    }
}

// The type a holder hands the views is the view model they bind through, so its members resolve.
TEST(ViewModelPairsTest, HoldersHandTheirViewModelTypes)
{
    // Pairs the name of a property on MainViewModel with the exact type it must hand out. The
    // MainViewModel rows of kPairs are all repeated here, since that table says nothing about a
    // property's type. "AnnotationEditor" appears only here, so its access and its FINAL flag are
    // not covered by the other tests. A new child view model on MainViewModel belongs in both
    // lists.
    const std::pair<const char*, const QMetaObject*> holders[] = {
        { "Translation", &core::TranslationViewModel::staticMetaObject },
        { "Tools", &ui::ToolsViewModel::staticMetaObject },
        { "MainWindow", &ui::MainWindowViewModel::staticMetaObject },
        { "Gallery", &ui::GalleryViewModel::staticMetaObject },
        { "GlobalSettings", &ui::GlobalSettingsViewModel::staticMetaObject },
        { "SettingsViewModel", &ui::SettingsViewModel::staticMetaObject },
        { "Window", &ui::WindowViewModel::staticMetaObject },
        { "Navigation", &ui::NavigationViewModel::staticMetaObject },
        { "Sorting", &ui::FileSortingViewModel::staticMetaObject },
        { "Orvixer", &ui::OrvixerModel::staticMetaObject },
        { "HoverbarViewModel", &ui::HoverbarViewModel::staticMetaObject },
        // The late ones, filled in when their window, mode or editor opens.
        { "Crop", &ui::ImageCropperViewModel::staticMetaObject },
        { "AnnotationEditor", &ui::AnnotationEditorViewModel::staticMetaObject },
        { "Exif", &core::ExifViewModel::staticMetaObject },
        { "InfoWindow", &core::ImageInfoWindowViewModel::staticMetaObject },
        { "AssociationsViewModel", &ui::FileAssociationsViewModel::staticMetaObject },
        { "PrintPreview", &ui::PrintPreviewViewModel::staticMetaObject },
        { "BatchResizeViewModel", &core::BatchResizeViewModel::staticMetaObject },
        { "Keybindings", &ui::KeybindingsViewModel::staticMetaObject },
    };
    // One owner serves the whole list, as each holder in it is a property of MainViewModel. Only
    // the class is used, so the late holders can be checked by their declared type even though no
    // window has opened to fill them.
    const QMetaObject& main = ui::MainViewModel::staticMetaObject;
    for (const auto& [name, type] : holders) {
        // The index is passed on without a test of its own: for an unknown name it is -1, which
        // yields an invalid property for the next line to catch.
        const QMetaProperty property = main.property(main.indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << name;
        // For a property declared as a pointer to a QObject class, the meta type leads to the
        // meta-object of the class pointed to. Comparing addresses makes the match exact: a holder
        // declared as a plain QObject pointer would give QObject's meta-object and fail, even if
        // it held the right view model at run time. A type whose meta-object is not known gives
        // null and fails too.
        EXPECT_EQ(property.metaType().metaObject(), type) << name;
    }
}

// A member a view binds cannot be shadowed by a derived type, so its bindings are compiled ahead of
// time instead of being looked up when they run.
TEST(ViewModelPairsTest, EveryBoundMemberIsFinal)
{
    // Runs over the same rows as the access test but asks only about the FINAL flag, so a member
    // with the right access and signal can still fail here. Kept as a separate test, it reports
    // these failures even when the access test has stopped early.
    for (const Pair& pair : kPairs) {
        // An unknown name passes through as an invalid property, so the lookup needs no index
        // check of its own before the next line.
        const QMetaProperty property = pair.type->property(pair.type->indexOfProperty(pair.property));
        ASSERT_TRUE(property.isValid()) << where(pair);
        // The flag comes from the FINAL keyword in the property's declaration. Marking the class
        // or its getter as final in C++ does not set it.
        EXPECT_TRUE(property.isFinal()) << where(pair) << " is not FINAL";
    }
}

// Lists and kinds reach the views with their element types, so a delegate reads an entry's members
// without a cast.
TEST(ViewModelPairsTest, ListsAndKindsReachTheViewsTyped)
{
    // A local row type, because here the expected value is a property's type and not its access.
    // It has three fields, and the loop below unpacks them by position, so their order matters
    // there as well.
    const struct
    {
        const QMetaObject* type;
        const char* property;
        // Held by value: a QMetaType is a small handle for a type. Each one is built with fromType
        // from the C++ type, so renaming an element type breaks the build here instead of leaving
        // an outdated name in a string.
        QMetaType expected;
    } typed[] = {
        { &ui::CommandMenuModel::staticMetaObject, "entries",
            QMetaType::fromType<QQmlListProperty<ui::MenuEntryItem>>() },
        { &ui::FileAssociationsViewModel::staticMetaObject, "FileTypeGroups",
            QMetaType::fromType<QQmlListProperty<core::FileTypeGroup>>() },
        { &ui::OrvixerModel::staticMetaObject, "ImageType", QMetaType::fromType<core::ImageType>() },
    };
    // The second field is unpacked as "name", although the struct calls it "property", which
    // leaves that word free for the looked-up property in the loop body.
    for (const auto& [type, name, expected] : typed) {
        const QMetaProperty property = type->property(type->indexOfProperty(name));
        // The label is put together in place because where() takes a Pair, which these rows are
        // not.
        ASSERT_TRUE(property.isValid()) << type->className() << "::" << name;
        // The whole type has to match, element type included. A list property over plain QObject
        // would still show entries in a view but fails here, as would an int in place of the
        // picture kind. "ImageType" is also in kPairs, where its notification is checked but not
        // its type.
        EXPECT_EQ(property.metaType(), expected) << type->className() << "::" << name;
    }
    // The picture kind has a meta-object: its values have names.
    const QMetaEnum kinds = QMetaEnum::fromType<core::ImageType>();
    // The key comes back as the bare name, without the enum's own name in front. For a value with
    // no key the result is null, which EXPECT_STREQ reports as a mismatch instead of reading
    // through it. The lookup works on plain integers, hence the cast.
    EXPECT_STREQ(kinds.valueToKey(int(core::ImageType::Bitmap)), "Bitmap");
    EXPECT_STREQ(kinds.valueToKey(int(core::ImageType::Svg)), "Svg");
}

// Has a name of its own because GoogleTest does not allow TEST and TEST_F to be mixed in one
// suite, and the tests above use no fixture. The one test here works on a live view model, so it
// is built on the shared view-model fixture.
class ViewModelPairsWriteTest : public test::ViewModelFixture
{ };

// A value written back by a view takes effect like the view model's own setter: the resize-mode
// list's index shows that mode's rows.
TEST_F(ViewModelPairsWriteTest, TheResizeModeListWritesTheModeBack)
{
    // Unlike the table tests, this one needs a real object, since it checks what a write does and
    // not only that the property can be written.
    core::BatchResizeViewModel batch;
    const QMetaObject* meta = batch.metaObject();
    // Writing through the property description instead of calling the C++ setter takes the path a
    // binding takes, so a property wired to the wrong setter would be noticed. If the name were
    // not found, the write below would return false and stop the test there.
    const QMetaProperty mode = meta->property(meta->indexOfProperty("SelectedResizeMode"));
    // Mode 0 resizes nothing and shows no row.
    const std::pair<int, const char*> rows[] = { { 1, "IsPercentageResizing" }, { 2, "IsWidthAndHeightResizing" },
        { 3, "IsWidthResizing" }, { 4, "IsHeightResizing" }, { 0, "" } };
    // Mode 0 comes last on purpose for the test's value: by then mode 4 has been set, so the pass
    // for 0 shows that "IsHeightResizing" goes back to false and that no row stays visible. Tried
    // first, it could pass simply because nothing had been chosen yet.
    for (const auto& [index, shown] : rows) {
        // The write gives false when the property cannot be written or the int cannot be converted
        // to its type. Going on after that would compare the rows with a mode that was never set.
        ASSERT_TRUE(mode.write(&batch, index));
        // Read back through the C++ getter, so the value written by the property path and the one
        // the program sees are shown to be the same.
        EXPECT_EQ(batch.SelectedResizeMode(), index);
        // After each write all four row flags are read again, not just the one that should be on.
        // This catches a flag left over from the mode before, which would show two rows at once.
        for (const auto& [other, row] : rows) {
            // Mode 0 has no flag of its own, so there is nothing to read for it. It still has its
            // turn in the outer loop, where the four other flags must all be false.
            if (other == 0)
                continue;
            // With mode 2 written, the entry for 1 expects false, the entry for 2 expects true,
            // and those for 3 and 4 expect false. With mode 0 no entry equals the index, so each
            // of the four expects false. The flags are read by property name, as a view would read
            // them.
            EXPECT_EQ(meta->property(meta->indexOfProperty(row)).read(&batch).toBool(), other == index)
                << "mode " << index << ": " << row;
        }
    }
    // 9 is beyond the last mode. The write itself still succeeds, because the property system
    // checks only that the type fits; keeping the value in range is left to the view model.
    ASSERT_TRUE(mode.write(&batch, 9));
    // The loop ended on mode 0, so a result of 4 shows that the value was brought down to the
    // highest mode. Had the write been ignored, the mode would still be 0. If a mode is added
    // after 4, this number and the rows above have to follow.
    EXPECT_EQ(batch.SelectedResizeMode(), 4);
}

} // namespace
