// The views that commands and buttons open, and whether this build has them yet. A command whose view
// is missing is absent from the command table, and a button that would open it is disabled: nothing
// looks live and does nothing. When a view lands, its line in ViewAvailability.cpp becomes true and its
// commands and buttons come back by themselves. QML reaches it as the singleton "ViewAvailability".
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

class ViewAvailability : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool FileMenu READ fileMenu NOTIFY changed FINAL)
    Q_PROPERTY(bool ImageMenu READ imageMenu NOTIFY changed FINAL)
    Q_PROPERTY(bool ToolsMenu READ toolsMenu NOTIFY changed FINAL)
    Q_PROPERTY(bool SettingsMenu READ settingsMenu NOTIFY changed FINAL)

public:
    enum class View {
        CloseConfirmation, // asked before closing when UIProperties.ShowConfirmationOnEsc is on
        FileSearch, // the Search command (Ctrl+F)
        NavigationPopUp,
        FileMenu, // the bottom bar's four drop-up menus
        ImageMenu,
        ToolsMenu,
        SettingsMenu,
        Count
    };

    explicit ViewAvailability(QObject* parent = nullptr);

    static bool has(View view);
    // Changes what the program has (tests check both sides of a view's coming).
    static void setHas(View view, bool present);
    // The view a command of the command table opens, when it opens one.
    static std::optional<View> viewOfCommand(const QString& commandName);
    // False for a command whose view this build lacks.
    static bool hasViewForCommand(const QString& commandName);

    bool fileMenu() const { return has(View::FileMenu); }
    bool imageMenu() const { return has(View::ImageMenu); }
    bool toolsMenu() const { return has(View::ToolsMenu); }
    bool settingsMenu() const { return has(View::SettingsMenu); }

Q_SIGNALS:
    void changed();
};

} // namespace mervane::ui
