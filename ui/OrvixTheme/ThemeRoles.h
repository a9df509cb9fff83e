// The palette's roles: what a view needs, named by where it goes ("text on the page", "the title
// bar's fill"), with one value for each look: dark, light and glass (glass is the same whichever of
// dark or light lies under it). Views bind to a role and never choose a palette key by theme:
//
//     Text { color: Theme.PageTextColor }           // never: Theme.isDark ? ... : ...
//     Rectangle { color: Theme.CardBackgroundColor }
//
// The dark and light values sit in a dictionary of the theme root, the glass values are written over
// them with the glass colours (GlassThemeHelper) and go with them, and the accent text colours are
// written with each accent colour set (ColorManager). Every switch reaches every open window at once.
//
// Text
//   PageTextColor            text and icon outlines straight on a window's page or on a tool view
//                            (headings, labels, values, switch texts, captions)
//   PageTextFadedColor       quieter text on the page: counts, hints, values beside a slider, the
//                            calendar's day numbers at rest
//   PlaceholderTextColor     the placeholder of an empty text box or drop-down list
//   AccentTextColor          text and icons on an "AccentColor" fill (a selected tab, the selected
//                            day, a button's accent hover): white, or dark where the accent colour set
//                            is too pale for white
//   SecondaryAccentTextColor the same on a "SecondaryAccentColor" fill (today in the calendar, the
//                            secondary accent hovers)
// Keyboard focus
//   FocusFrameColor          the frame of the control that has the keyboard focus from Tab: the text
//                            colour of the look, so it stands out from the page and from accent fills
// Cards (a raised panel on the page: the about panel, the start screen)
//   CardBackgroundColor      the card's fill (see-through with glass, as the bars)
//   CardTextColor            text on the card
// Icons
//   IconColor                the outlines of a drawn icon at rest
//   IconSecondaryColor       the parts of a drawn icon that are white on a dark surface
// Bars (the main window's title and bottom bars, the hover bar, the tool windows' title areas)
//   BarTextColor             text and icons on the bars
//   TitleBarBackgroundColor  the title strip: the title, the editable title, the buttons beside it
//   TitleBarButtonBackgroundColor  the application image's box and the window buttons
//   BarSeparatorColor        the line between a bar and the page (under a tool window's title area,
//                            over the bottom bar)
//   BottomBarBackgroundColor the bottom bar's fill
//   BottomBarMenuButtonBackgroundColor  the bottom bar's four menu buttons
//   BottomBarToolButtonBackgroundColor  the bottom bar's zoom, rotate and flip buttons
//   NavigationButtonBackgroundColor     the bottom bar's previous and next buttons
//   HoverBarNavigationButtonBackgroundColor  the hover bar's previous and next buttons
// Pages
//   PageBackgroundColor      laid under a tool view over the window's texture (the light look sets
//                            the page on the menu colour; dark and glass show the texture)
//   ShadedPageBackgroundColor  a page that shades the texture in the dark look (settings, resize,
//                            key bindings)
//   PageVeilColor            the grey veil of the resize view's fields in the light and glass looks
//   PageFooterBackgroundColor  the strip of a tool view's action buttons (the resize view)
//   ListBackgroundColor      a list panel on the page (the batch window's file list and its header)
//   PageButtonBorderColor    the frame of the large framed buttons on a page (none with glass)
//   PopUpBackgroundColor     the panel of an animated pop-up
// Menu cards (the bottom bar's four menus over the picture)
//   MenuCardBackgroundColor  the card's fill and its triangle (with glass the shade of the grain
//                            that glass lays on cards)
//   MenuCardHeaderColor      the strip along the card's top, behind its header entries
//   DialogBackgroundColor    the panel of the save and open dialogs and their questions: opaque in
//                            every look, so that nothing behind shows through
// Over the picture
//   CropHandleColor          the crop selection's handles
//   OverPictureBackgroundColor  a panel over the picture: the crop selection's size label and the
//                            crop bar (their text: "MainTextColor")
// Editors' cards over the main view (the image stitcher)
//   EditorCardVeilColor      the veil that dims the main view behind the card
//   EditorCardBackgroundColor  the card's fill
//   EditorCardBorderColor    the card's frame, the frame of its list
//   EditorCardTextColor      text on the card (labels, buttons, list entries)
//   EditorCardNoteBackgroundColor  the panel of a note on the card
//   EditorCardStatusColor    the status line's message (green; a darker green on the light card)
//   EditorCardErrorColor     the status line's error
//   SwatchBorderColor        the frame of a colour swatch at rest
// Qt's own parts (the in-window file dialogs, through the application palette)
//   QtButtonColor            the face of the buttons Qt draws and the file dialog's path separators:
//                            apart from the window and under the text colour
// Looks (StyleClass hover classes, which differ by theme)
//   BarButtonHoverClass      the plain buttons of the hover bar and of the image-information bar
//   BottomBarButtonHoverClass  the bottom bar's menu and tool buttons
//   PageButtonHoverClass     the large framed buttons on a page (the batch window's add buttons)
//   ResetButtonHoverClass    a reset button while there is nothing to reset (the resize view)
//   MenuCardButtonHoverClass the framed entries of a menu card
#pragma once

#include "ThemeDictionary.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace mervane::ui {

class ThemeRoles
{
public:
    ThemeRoles() = delete;

    // The dark values (as the Default palette) and the light ones, for the theme root.
    static ThemeDictionary dictionary();
    // The glass values, written over the light palette with the glass colours.
    static QList<QPair<QString, QVariant>> glassValues();
    // Every role's key, in the order above.
    static QStringList keys();

    // The text colour for a fill: white while it stands out at least 3.4 to 1 from the fill (a margin
    // over the 3 to 1 minimum, for fills drawn translucent), else a near-black.
    static QColor textOn(const QColor& fill);
    // The contrast ratio of two opaque colours by relative luminance: 1 for equal colours, 21 for
    // black on white.
    static double contrast(const QColor& a, const QColor& b);
    static double relativeLuminance(const QColor& colour);
};

} // namespace mervane::ui
