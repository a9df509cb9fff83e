// The logic of the settings view, the body of the settings window:
//  - the tab history: the shown tab, a back and a forward stack without a depth limit. Choosing
//    another tab pushes the shown one on the back stack and empties the forward stack; back and
//    forward move between the stacks; choosing the shown tab, or stepping with an empty stack, does
//    nothing. The tab the window opens on heads the history. After every change the settings view
//    model's IsBackEnabled and IsForwardEnabled say whether there is a tab to go to, and LastTab of
//    the window's record names the shown tab (the next opening starts there);
//  - start(): the opening tab from LastTab (0 when it names no tab), the view model's navigation, the
//    window-margin watch (a new margin resizes the main window for the current image and centres it,
//    at most once per frame), and the first writing of UserSettings.json and keybindings.json when this
//    run has not saved them yet (the view's menu opens those files);
//  - the mouse's side buttons step back and forward.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewModel;

class SettingsViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(int tabCount READ tabCount WRITE setTabCount NOTIFY tabCountChanged FINAL)
    // The tab the history treats as shown; -1 before start().
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    // The view's height: the tool windows' height for the main window's screen, less the title bar.
    Q_PROPERTY(int viewHeight READ viewHeight CONSTANT FINAL)

public:
    explicit SettingsViewController(QObject* parent = nullptr);

    MainViewModel* vm() const;
    void setVm(MainViewModel* vm);
    int tabCount() const { return m_tabCount; }
    void setTabCount(int count);
    int currentIndex() const { return m_current; }
    static int viewHeight();

    Q_INVOKABLE void start();
    // The user chose a tab in the strip.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();

    bool canGoBack() const { return !m_back.isEmpty(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }

Q_SIGNALS:
    void vmChanged();
    void tabCountChanged();
    void currentIndexChanged();

private:
    void show(int index);
    void updateNavigation();
    void setLastTab(int index);
    int lastTab() const;
    void applyMargin();

    QPointer<MainViewModel> m_vm;
    int m_tabCount = 13;
    int m_current = -1;
    QVector<int> m_back;
    QVector<int> m_forward;
    bool m_started = false;
    QTimer m_marginFrame;
};

} // namespace mervane::ui
