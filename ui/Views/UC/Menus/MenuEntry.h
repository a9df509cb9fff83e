// One row of a menu table: what an entry shows, which command it runs and the rules that decide
// whether it is shown, enabled and ticked. The rows are plain data; MenuEntryItem applies them.
//
// Paths are read from the root view model one property at a time ("Tools.OpenFileCommand",
// "GlobalSettings.IsLooping"); a flag path that starts with "!" is negated. A command path of the form
// "Window:Kind" opens the tool window of that kind through the window view model. A history row is
// the recent-files submenu, whose rows come from the file history rather than from a table. The menu
// cards of the bottom bar place their entries themselves and find them by `name`; a placeholder
// is an entry a card shows, always disabled, for a tool the program does not have.
#pragma once

#include <QString>

namespace mervane::ui {

struct MenuEntry
{
    enum class Kind { Item, Separator, Submenu, History, Placeholder };
    // What the entry needs to be enabled: nothing, a current file, or an image on show.
    enum class Need { Nothing, File, Image };

    Kind kind = Kind::Item;
    QString header; // the translation text's name, or the literal text when `literal` is set
    bool literal = false;
    QString prefix; // fixed text before the header
    QString suffix; // fixed text after the header
    QString name; // what a card finds the entry by: the header unless set
    QString tip; // the tooltip's translation text, or the literal tooltip when `literal` is set
    // The language key of the name assistive tools read, where the text shown is the state of a
    // toggle ("Looping off") rather than what it switches ("Looping"): read so, its tick says the state.
    QString spokenHeader;
    // A literal entry fixed in two languages: its Chinese text and tooltip, shown while the interface
    // is Chinese (`header` and `tip` hold the English ones).
    QString chineseHeader;
    QString chineseTip;
    QString command; // a command path, or "Window:Kind"
    QString commandName; // a tool window's command name (key text and preview-mode gate)
    bool showsKey = true; // false: another entry of the menu runs the same command and shows its key
    bool passesPath = false; // runs with the file shown when the menu opened
    Need need = Need::Nothing;
    QString enabledFlag;
    QString visibleFlag;
    QString checkedFlag; // "sort:<value>" and "sort:ascending"/"sort:descending" read the sort setting
    bool checkable = false;
    bool staysOpen = false;
    bool afterClosing = false; // runs once the pop-up's closing animation has ended
    bool hiddenInPreview = false;
    bool doubled = false; // a separator drawn as two lines in a row
    QString icon;
    QString iconFlag; // a path whose value is the icon's key, read over `icon` when it names one
    QString submenu; // the table of a submenu row
    QString parameter; // a fixed parameter the command runs with (where it takes no path)

    MenuEntry& needs(Need what)
    {
        need = what;
        return *this;
    }
    MenuEntry& withPath()
    {
        passesPath = true;
        return *this;
    }
    MenuEntry& stays()
    {
        staysOpen = true;
        return *this;
    }
    MenuEntry& runsAfterClosing()
    {
        afterClosing = true;
        return *this;
    }
    MenuEntry& withIcon(const char* key)
    {
        icon = QString::fromLatin1(key);
        return *this;
    }
    MenuEntry& checkedBy(const char* flag)
    {
        checkable = true;
        checkedFlag = QString::fromLatin1(flag);
        return *this;
    }
    MenuEntry& enabledBy(const char* flag)
    {
        enabledFlag = QString::fromLatin1(flag);
        return *this;
    }
    MenuEntry& visibleBy(const char* flag)
    {
        visibleFlag = QString::fromLatin1(flag);
        return *this;
    }
    MenuEntry& notInPreview()
    {
        hiddenInPreview = true;
        return *this;
    }
    MenuEntry& named(const char* what)
    {
        name = QString::fromLatin1(what);
        return *this;
    }
    MenuEntry& withTip(const char* key)
    {
        tip = QString::fromLatin1(key);
        return *this;
    }
    MenuEntry& iconFrom(const char* path)
    {
        iconFlag = QString::fromLatin1(path);
        return *this;
    }
    MenuEntry& runsWith(const char* value)
    {
        parameter = QString::fromLatin1(value);
        return *this;
    }
    MenuEntry& readAs(const char* key)
    {
        spokenHeader = QString::fromLatin1(key);
        return *this;
    }
    MenuEntry& withoutKey()
    {
        showsKey = false;
        return *this;
    }

    static MenuEntry item(const char* header, const char* command)
    {
        MenuEntry entry;
        entry.header = QString::fromLatin1(header);
        entry.command = QString::fromLatin1(command);
        return entry;
    }
    // An entry that opens a tool window; `commandName` is the window's command ("SettingsWindow").
    static MenuEntry window(const char* header, const char* kind, const char* commandName)
    {
        MenuEntry entry = item(header, "");
        entry.command = QStringLiteral("Window:") + QString::fromLatin1(kind);
        entry.commandName = QString::fromLatin1(commandName);
        return entry;
    }
    // An entry shown disabled, with no command behind it.
    static MenuEntry placeholder(const char* header)
    {
        MenuEntry entry;
        entry.kind = Kind::Placeholder;
        entry.header = QString::fromLatin1(header);
        return entry;
    }
    static MenuEntry separator()
    {
        MenuEntry entry;
        entry.kind = Kind::Separator;
        return entry;
    }
    // Two separators in a row, kept together: they show or hide as one.
    static MenuEntry doubleSeparator()
    {
        MenuEntry entry = separator();
        entry.doubled = true;
        return entry;
    }
    static MenuEntry history(const char* header)
    {
        MenuEntry entry;
        entry.kind = Kind::History;
        entry.header = QString::fromLatin1(header);
        return entry;
    }
    static MenuEntry sub(const char* header, const char* table)
    {
        MenuEntry entry;
        entry.kind = Kind::Submenu;
        entry.header = QString::fromLatin1(header);
        entry.submenu = QString::fromLatin1(table);
        return entry;
    }
};

} // namespace mervane::ui
