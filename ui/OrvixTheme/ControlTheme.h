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
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui::ControlTheme {
Q_NAMESPACE
QML_ELEMENT

enum Name { Default, Main, Inline, MainScrollbar, Floating };
Q_ENUM_NS(Name)

} // namespace mervane::ui::ControlTheme
