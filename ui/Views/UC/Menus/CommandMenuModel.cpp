/*
 * Turns a named menu table into live rows and keeps their text, visibility, enablement and ticks
 * in step with the root view model. A new root or table leads to rebuild(), which makes the items,
 * finds their commands and nests a further model for each submenu; refresh() then computes the
 * state from the innermost menus outwards. opened() keeps the current file path, and run() passes
 * that path on to the commands that want it. A command that must wait for the menu to close is
 * held until closingFinished().
 */
#include "ui/Views/UC/Menus/CommandMenuModel.h"

#include "core/Annotation/AnnotationTexts.h"
#include "core/Config/Rules/SortPreference.h"
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Command.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/LanguageKey.h"
#include "core/Localization/LanguageModel.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/ActedOnFile.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/EditingEnablement.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ReadOnlyList.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"
#include "ui/Views/UC/Menus/MenuTables.h"

#include <QFileInfo>
#include <QSet>

#include <utility>

namespace mervane::ui {
namespace {

// A command text with this prefix names a tool window; without it, the text is a property path to
// a command.
const QString windowPrefix = QStringLiteral("Window:");

// Returns the first gesture whose command has this name, so a command bound to two gestures shows
// just one of them. No name, no bindings or no match gives an empty text.
QString keyTextOf(const QString& commandName)
{
    if (commandName.isEmpty())
        return {};
    // Holding the shared pointer keeps the table alive for the whole loop.
    const std::shared_ptr<const core::KeyBindingTable> bindings = core::KeybindingManager::CustomShortcuts();
    if (!bindings)
        return {};
    for (const auto& [gesture, command] : bindings->entries()) {
        if (command && command->Name() == commandName)
            return gesture.toString();
    }
    return {};
}

// A text of the language record that no view-model property carries; empty when it has none.
QString recordText(const QString& key)
{
    const std::shared_ptr<const core::LanguageModel> record = core::TranslationManager::Translation();
    const auto languageKey = key.isEmpty() ? std::nullopt : core::languageKeyFromName(QStringView(key));
    return record && languageKey ? record->textOrEmpty(*languageKey) : QString();
}

// The sort rows tick the stored setting, so a key or direction chosen anywhere shows here.
bool sortChecked(const QString& which)
{
    if (which == QLatin1String("ascending"))
        return settings::sorting().Ascending;
    if (which == QLatin1String("descending"))
        return !settings::sorting().Ascending;
    // Other texts are read as a number: "sort:3" arrives here as "3" and ticks when the stored
    // preference comes out as 3.
    return core::interpretSortPreference(settings::sorting().SortPreference) == which.toInt();
}

} // namespace

CommandMenuModel::CommandMenuModel(QObject* parent)
    : QObject(parent)
{ }

void CommandMenuModel::setRoot(QObject* root)
{
    if (m_root == root)
        return;
    m_root = root;
    rebuild();
}

void CommandMenuModel::setTable(const QString& table)
{
    if (m_table == table)
        return;
    m_table = table;
    rebuild();
}

QQmlListProperty<MenuEntryItem> CommandMenuModel::entryList()
{
    // The rows come from the menu table, never from the view.
    return readOnlyList(this, &m_items);
}

bool CommandMenuModel::anyShown() const
{
    for (const MenuEntryItem* item : m_items) {
        if (item->shown() && !item->isSeparator())
            return true;
    }
    return false;
}

// Makes the rows anew. Without a root or a table the list ends up empty, yet the signals still go
// out so that views drop the old rows.
void CommandMenuModel::rebuild()
{
    // A submenu's model is a child of its item, so deleting the items removes the nested menus as
    // well.
    qDeleteAll(m_items);
    m_items.clear();
    if (m_root && !m_table.isEmpty()) {
        for (MenuEntry& row : MenuTables::table(m_table)) {
            // The row is moved into the item, so from here on it must be read through
            // item->entry().
            auto* item = new MenuEntryItem(std::move(row), this);
            const MenuEntry& entry = item->entry();
            if (entry.kind == MenuEntry::Kind::Submenu) {
                auto* submenu = new CommandMenuModel(item);
                // The fields are set directly because setTable() and setRoot() would each trigger
                // a rebuild; this way the submenu is built once.
                submenu->m_table = entry.submenu;
                submenu->m_root = m_root;
                submenu->rebuild();
                // The request climbs one level at a time, so an entry run in a nested menu also
                // asks the outermost one to close.
                connect(submenu, &CommandMenuModel::closeRequested, this, &CommandMenuModel::closeRequested);
                item->setSubmenu(submenu);
            } else if (entry.kind == MenuEntry::Kind::Item && !entry.command.startsWith(windowPrefix)) {
                // A path that leads nowhere gives a null command, and refreshItem() then hides the
                // row.
                auto* command = qvariant_cast<core::Command*>(valueAt(entry.command));
                item->setCommand(command);
                // A ticked or state-named entry shows the new state once its command has run.
                if (command) {
                    // Acts only once the command is no longer executing; a refresh at its start
                    // would read the state from before it ran.
                    connect(command, &core::Command::IsExecutingChanged, this, [this, command] {
                        if (!command->IsExecuting())
                            refresh();
                    });
                }
            }
            m_items.append(item);
        }
    }
    // Comes before entriesChanged, so views that read the new list find the texts and states
    // already set.
    refresh();
    Q_EMIT entriesChanged();
    // Replays an opening that came before the root did, now that there is something to read the
    // path from.
    if (m_openedPending && m_root) {
        m_openedPending = false;
        opened();
    }
}

void CommandMenuModel::opened()
{
    if (!m_root) {
        m_openedPending = true;
        return;
    }
    // The crop and optimise entries follow the image on show now (the sort ticks are the settings).
    if (auto* vm = qobject_cast<MainViewModel*>(m_root.data()))
        EditingEnablement::Refresh(vm);
    const QString path = currentPath();
    // The flag, not the path, records that an opening took place, since the path kept may itself
    // be empty.
    m_hasOpened = true;
    if (path != m_openedPath) {
        m_openedPath = path;
        Q_EMIT openedPathChanged();
    }
    // Submenus must have the path before refresh() goes down into them, because their entries'
    // enablement depends on it.
    for (MenuEntryItem* item : std::as_const(m_items)) {
        if (CommandMenuModel* submenu = item->submenu())
            submenu->openedFrom(m_openedPath);
    }
    refresh();
}

// Stores the path at this level and below without refreshing: the refresh() at the end of the
// parent's opened() reaches the submenus anyway.
void CommandMenuModel::openedFrom(const QString& path)
{
    m_hasOpened = true;
    if (path != m_openedPath) {
        m_openedPath = path;
        Q_EMIT openedPathChanged();
    }
    for (MenuEntryItem* item : std::as_const(m_items)) {
        if (CommandMenuModel* submenu = item->submenu())
            submenu->openedFrom(path);
    }
}

void CommandMenuModel::refresh()
{
    for (MenuEntryItem* item : std::as_const(m_items)) {
        // The submenu goes first, because refreshItem() asks its anyShown(), which must already
        // reflect the new state.
        if (CommandMenuModel* submenu = item->submenu())
            submenu->refresh();
        refreshItem(*item);
    }
    placeSeparators();
    Q_EMIT refreshed();
}

void CommandMenuModel::placeSeparators()
{
    // A separator shows only between two shown entries, and once however many stood between them.
    const bool inPreview = previewMode();
    // For A, separator, separator, B the first separator becomes pending and is kept when B is
    // reached. If B is hidden it stays pending and is dropped; a separator ahead of A is passed
    // over, as entryBefore is still false.
    QSet<const MenuEntryItem*> kept;
    const MenuEntryItem* pending = nullptr;
    bool entryBefore = false;
    for (const MenuEntryItem* item : std::as_const(m_items)) {
        if (!item->isSeparator()) {
            if (item->shown()) {
                if (pending)
                    kept.insert(pending);
                pending = nullptr;
                entryBefore = true;
            }
            continue;
        }
        const MenuEntry& entry = item->entry();
        // A separator ruled out by preview mode or its flag never becomes pending, so a later one
        // can take its place.
        const bool wanted
            = !(entry.hiddenInPreview && inPreview) && (entry.visibleFlag.isEmpty() || flag(entry.visibleFlag));
        if (wanted && entryBefore && !pending)
            pending = item;
    }
    // Needs its own pass, since whether a separator stays is known only after a later row has been
    // seen.
    for (MenuEntryItem* item : std::as_const(m_items)) {
        if (item->isSeparator())
            item->setState({}, {}, kept.contains(item), false, false);
    }
}

void CommandMenuModel::refreshItem(MenuEntryItem& item) const
{
    const MenuEntry& entry = item.entry();
    const bool inPreview = previewMode();
    bool shown = !(entry.hiddenInPreview && inPreview);
    if (!entry.visibleFlag.isEmpty())
        shown = shown && flag(entry.visibleFlag);
    // Separators are placed once every entry's state is known (placeSeparators).
    if (entry.kind == MenuEntry::Kind::Separator)
        return;

    // Only literal entries bring their own Chinese text; the others take theirs from the
    // translation object.
    const bool chinese = entry.literal && !entry.chineseHeader.isEmpty() && chineseInterface();
    const QString text
        = entry.prefix + (chinese ? entry.chineseHeader : textOf(entry.header, entry.literal)) + entry.suffix;
    item.setLooks(chinese && !entry.chineseTip.isEmpty() ? entry.chineseTip : textOf(entry.tip, entry.literal),
        entry.iconFlag.isEmpty() ? QString() : valueAt(entry.iconFlag).toString(), recordText(entry.spokenHeader));

    if (entry.kind == MenuEntry::Kind::Submenu) {
        // A submenu with nothing to show hides the row that leads to it.
        shown = shown && item.submenu() && item.submenu()->anyShown();
        item.setState(text, {}, shown, true, false);
        return;
    }
    if (entry.kind == MenuEntry::Kind::History) {
        item.setState(text, {}, shown, true, false);
        return;
    }
    if (entry.kind == MenuEntry::Kind::Placeholder) {
        item.setState(text, {}, shown, false, false);
        return;
    }

    const QString name = item.commandName();
    if (entry.command.startsWith(windowPrefix)) {
        auto* window = qobject_cast<WindowViewModel*>(windowViewModel());
        // A window this build does not have is absent.
        shown = shown && window && window->hasToolWindow(entry.command.mid(windowPrefix.size()));
    } else {
        shown = shown && item.command();
    }

    bool enabled = PreviewModeLogic::IsShortcutFunctionAllowed(name, inPreview);
    // Before any opening the live path counts; afterwards the kept one, so that enablement and
    // run() judge by the same file.
    const QString path = m_hasOpened ? m_openedPath : currentPath();
    if (entry.need == MenuEntry::Need::File)
        enabled = enabled && !path.isEmpty();
    else if (entry.need == MenuEntry::Need::Image)
        enabled = enabled && hasImage();
    if (!entry.enabledFlag.isEmpty())
        enabled = enabled && flag(entry.enabledFlag);

    bool checked = false;
    // Dropping the five characters of "sort:" leaves "ascending", "descending" or a number for
    // sortChecked(); other flags are property paths.
    if (entry.checkedFlag.startsWith(QLatin1String("sort:")))
        checked = sortChecked(entry.checkedFlag.mid(5));
    else if (!entry.checkedFlag.isEmpty())
        checked = flag(entry.checkedFlag);

    item.setState(text, entry.showsKey ? keyTextOf(name) : QString(), shown, enabled, checked);
}

bool CommandMenuModel::chineseInterface()
{
    return core::SettingsManager::HasSettings() && core::AnnotationTexts::isChinese(settings::ui().UserLanguage);
}

QString CommandMenuModel::textOf(const QString& key, bool literal) const
{
    if (literal || key.isEmpty())
        return key;
    QObject* translation = valueAt(QStringLiteral("Translation")).value<QObject*>();
    return translation ? translation->property(key.toLatin1().constData()).toString() : QString();
}

MenuEntryItem* CommandMenuModel::entry(const QString& name) const
{
    for (MenuEntryItem* item : m_items) {
        if (item->name() == name)
            return item;
    }
    return nullptr;
}

// Follows the path one property at a time: "Orvixer.ImageSource" reads Orvixer from the root as an
// object, then ImageSource from that. The last value is not turned into an object, so it may be of
// another type.
QVariant CommandMenuModel::valueAt(const QString& path) const
{
    QObject* object = m_root;
    QVariant value;
    const QStringList steps = path.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // A step that is missing or holds no object leaves null here, which ends the walk with an
        // invalid value.
        if (!object)
            return {};
        value = object->property(steps[i].toLatin1().constData());
        if (i + 1 < steps.size())
            object = value.value<QObject*>();
    }
    return value;
}

// A leading "!" negates the value. A path that leads nowhere reads as false, so its negated form
// reads as true.
bool CommandMenuModel::flag(const QString& path) const
{
    if (path.startsWith(QLatin1Char('!')))
        return !valueAt(path.mid(1)).toBool();
    return valueAt(path).toBool();
}

bool CommandMenuModel::hasImage() const
{
    const QVariant image = valueAt(QStringLiteral("Orvixer.ImageSource"));
    return image.isValid() && !image.isNull();
}

bool CommandMenuModel::previewMode() const
{
    return settings::ui().PreviewMode;
}

QString CommandMenuModel::currentPath() const
{
    // The file the user sees: the full gallery's highlighted tile while it is open.
    if (const auto* vm = qobject_cast<const MainViewModel*>(root()))
        return ActedOnFile::path(vm);
    return valueAt(QStringLiteral("Orvixer.FileInfo")).value<QFileInfo>().filePath();
}

QObject* CommandMenuModel::windowViewModel() const
{
    return valueAt(QStringLiteral("Window")).value<QObject*>();
}

void CommandMenuModel::run(const MenuEntryItem& item)
{
    const MenuEntry& entry = item.entry();
    if (!entry.staysOpen)
        Q_EMIT closeRequested();
    if (entry.command.startsWith(windowPrefix)) {
        // Tool window rows have no command object, so preview mode is checked here by name before
        // the window is shown.
        if (!PreviewModeLogic::IsCommandAllowed(entry.commandName))
            return;
        if (auto* window = qobject_cast<WindowViewModel*>(windowViewModel()))
            window->showToolWindow(entry.command.mid(windowPrefix.size()));
        return;
    }
    core::Command* command = item.command();
    if (!command)
        return;
    QVariant parameter;
    // The path takes precedence over a fixed parameter; with neither, the command receives an
    // invalid variant.
    if (entry.passesPath)
        parameter = m_hasOpened ? m_openedPath : currentPath();
    else if (!entry.parameter.isEmpty())
        parameter = entry.parameter;
    // The command and its parameter are held for closingFinished(). An entry that keeps the menu
    // open has no closing to wait for and runs at once.
    if (entry.afterClosing && !entry.staysOpen) {
        m_afterClosing = command;
        m_afterClosingParameter = parameter;
        return;
    }
    command->execute(parameter);
}

void CommandMenuModel::closingFinished()
{
    // Emptying the slot before the command runs makes a second call do nothing. A command
    // destroyed while the menu was closing reads as null here and is skipped.
    const QPointer<core::Command> command = std::exchange(m_afterClosing, nullptr);
    if (command)
        command->execute(std::exchange(m_afterClosingParameter, {}));
}

} // namespace mervane::ui
