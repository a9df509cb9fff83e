/*
 * Holds one process-wide table of which views exist and answers from it by view or by command
 * name. The table and the list of instances are function-level statics shared by all objects of
 * the class. Each object registers itself when constructed, and setHas makes every live one emit
 * its signal, so that QML reads the properties again. Neither static is locked, so changes and
 * reads belong on one thread.
 */
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"

#include <QPointer>

#include <array>

namespace mervane::ui {

namespace {

using View = ViewAvailability::View;

// One line per view: true once the view exists.
std::array<bool, static_cast<std::size_t>(View::Count)> presentViews()
{
    // The empty braces set every entry to false, so a view without a line below counts as missing.
    std::array<bool, static_cast<std::size_t>(View::Count)> present {};
    present[static_cast<std::size_t>(View::CloseConfirmation)] = true;
    present[static_cast<std::size_t>(View::FileSearch)] = true;
    present[static_cast<std::size_t>(View::NavigationPopUp)] = true;
    present[static_cast<std::size_t>(View::FileMenu)] = true;
    present[static_cast<std::size_t>(View::ImageMenu)] = true;
    present[static_cast<std::size_t>(View::ToolsMenu)] = true;
    present[static_cast<std::size_t>(View::SettingsMenu)] = true;
    return present;
}

std::array<bool, static_cast<std::size_t>(View::Count)>& state()
{
    static auto present = presentViews();
    return present;
}

// The singletons QML made, told when a view comes or goes.
QList<QPointer<ViewAvailability>>& instances()
{
    static QList<QPointer<ViewAvailability>> list;
    return list;
}

} // namespace

ViewAvailability::ViewAvailability(QObject* parent)
    : QObject(parent)
{
    // The entry is not removed on destruction; its QPointer turns null instead, which the loop in
    // setHas tests for.
    instances().append(this);
}

bool ViewAvailability::has(View view)
{
    // Count is the size of the table, so using it as an index would read one past the end.
    return view != View::Count && state()[static_cast<std::size_t>(view)];
}

void ViewAvailability::setHas(View view, bool present)
{
    if (view == View::Count || has(view) == present)
        return;
    // Written before the signals go out, so that handlers calling has() see the new value.
    state()[static_cast<std::size_t>(view)] = present;
    for (const QPointer<ViewAvailability>& instance : std::as_const(instances())) {
        if (instance)
            Q_EMIT instance->changed();
    }
}

std::optional<ViewAvailability::View> ViewAvailability::viewOfCommand(const QString& commandName)
{
    if (commandName == QLatin1String("Search"))
        return View::FileSearch;
    return std::nullopt;
}

bool ViewAvailability::hasViewForCommand(const QString& commandName)
{
    const std::optional<View> view = viewOfCommand(commandName);
    // A command that opens no listed view counts as available; only "Search", matched
    // case-sensitively, depends on the table.
    return !view || has(*view);
}

} // namespace mervane::ui
