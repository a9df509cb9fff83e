// The key-binding editor's model (MainViewModel.Keybindings): the twelve groups of rows, a filter
// text, whether it filters, the rows that match, and the two commands of the view.
//
// The groups are created once and then only refilled in place (setRows, GUI thread). FilterText is
// not blank -> IsFiltering; every change of FilterText (and every refill of the groups) rebuilds
// FilteredKeys from the groups in their order. A row matches when one of its four texts contains the
// filter as typed (not trimmed), ignoring case. ResetKeybindingsCommand is given by the window
// launcher. ConflictText tells, after a key was bound, from which command the key was taken (empty
// when it was free). The model changes no binding itself.
#pragma once

#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/Property.h"
#include "core/Keybindings/KeybindingRowGroups.h"
#include "ui/ViewModels/KeyBindingsListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace mervane::ui {

class KeybindingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tool-window launcher creates the key-binding editor's model.")

    Q_PROPERTY(QString FilterText READ FilterText WRITE setFilterText NOTIFY FilterTextChanged FINAL)
    MERVANE_READONLY_PROPERTY(bool, IsFiltering, false)
    MERVANE_READONLY_PROPERTY(QString, ConflictText)
    MERVANE_PROPERTY(mervane::core::Command*, ResetKeybindingsCommand, nullptr)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* FilteredKeys READ FilteredKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* ClearFilteringCommand READ ClearFilteringCommand CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* NavigationKeys READ NavigationKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* ScrollAndRotateKeys READ ScrollAndRotateKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* ZoomKeys READ ZoomKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* ImageControlKeys READ ImageControlKeys CONSTANT FINAL)
    Q_PROPERTY(
        mervane::ui::KeyBindingsListModel* InterfaceConfigurationKeys READ InterfaceConfigurationKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* FileManagementKeys READ FileManagementKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* SortFilesKeys READ SortFilesKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* CopyKeys READ CopyKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* ToolWindowsKeys READ ToolWindowsKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* WindowManagementKeys READ WindowManagementKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* WindowScalingKeys READ WindowScalingKeys CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::KeyBindingsListModel* StarRatingKeys READ StarRatingKeys CONSTANT FINAL)

public:
    explicit KeybindingsViewModel(QObject* parent = nullptr);

    const QString& FilterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    KeyBindingsListModel* FilteredKeys() const { return m_filteredKeys; }
    core::Command* ClearFilteringCommand() const { return m_clearFiltering; }

    KeyBindingsListModel* group(core::KeybindingGroup group) const { return m_groups[std::size_t(group)]; }
    KeyBindingsListModel* NavigationKeys() const { return group(core::KeybindingGroup::NavigationKeys); }
    KeyBindingsListModel* ScrollAndRotateKeys() const { return group(core::KeybindingGroup::ScrollAndRotateKeys); }
    KeyBindingsListModel* ZoomKeys() const { return group(core::KeybindingGroup::ZoomKeys); }
    KeyBindingsListModel* ImageControlKeys() const { return group(core::KeybindingGroup::ImageControlKeys); }
    KeyBindingsListModel* InterfaceConfigurationKeys() const
    {
        return group(core::KeybindingGroup::InterfaceConfigurationKeys);
    }
    KeyBindingsListModel* FileManagementKeys() const { return group(core::KeybindingGroup::FileManagementKeys); }
    KeyBindingsListModel* SortFilesKeys() const { return group(core::KeybindingGroup::SortFilesKeys); }
    KeyBindingsListModel* CopyKeys() const { return group(core::KeybindingGroup::CopyKeys); }
    KeyBindingsListModel* ToolWindowsKeys() const { return group(core::KeybindingGroup::ToolWindowsKeys); }
    KeyBindingsListModel* WindowManagementKeys() const { return group(core::KeybindingGroup::WindowManagementKeys); }
    KeyBindingsListModel* WindowScalingKeys() const { return group(core::KeybindingGroup::WindowScalingKeys); }
    KeyBindingsListModel* StarRatingKeys() const { return group(core::KeybindingGroup::StarRatingKeys); }

    // Refills every group in place with built rows (GUI thread).
    void setRows(const core::KeybindingRowGroups& rows);
    // Whether a build of the rows was started for this model (the launcher starts one at a time).
    bool isBuildRequested() const { return m_buildRequested; }
    void setBuildRequested(bool requested) { m_buildRequested = requested; }

    // Tells which command a key was taken from; an empty `previous` clears the notice.
    void noteRebinding(const QString& gestureText, const QString& previous, const QString& current);

    static bool MatchesFilter(const core::KeyBindingsModel& row, const QString& filter);

Q_SIGNALS:
    void FilterTextChanged();

private:
    void refilter();

    QString m_filterText;
    KeyBindingsListModel* m_filteredKeys = nullptr;
    std::array<KeyBindingsListModel*, core::KeybindingGroupCount> m_groups {};
    core::Command* m_clearFiltering = nullptr;
    bool m_buildRequested = false;
};

} // namespace mervane::ui
