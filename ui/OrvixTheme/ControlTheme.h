// The named looks a control can be given instead of its default one, set through its `variant`
// property:
//
//     AutoScrollViewer { variant: ControlTheme.Main }
//     ScrollBar { variant: ControlTheme.MainScrollbar }
//
//  Main           auto-scroll viewer: the bars beside the content, in the MainScrollbar look
//  Inline         auto-scroll viewer: the bars float over the content, in the Floating look
//  MainScrollbar  scroll bar: the flat strip with arrows of the image view, lists and drop-downs
//  Floating       scroll bar: only a thumb over the content
//  MainBg         menu and menu item: the title bar's menus, rows on a filled background with
//                 square corners
//  Slim           menu item: only the header and the sub-menu, never highlighted
//  SetBg          slider: the track in the secondary background colour
//  NoneTemplate   toggle button: no frame of its own, only its content
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui::ControlTheme {
Q_NAMESPACE
QML_ELEMENT

enum Name { Default, Main, Inline, MainScrollbar, Floating, MainBg, Slim, SetBg, NoneTemplate };
Q_ENUM_NS(Name)

} // namespace mervane::ui::ControlTheme
