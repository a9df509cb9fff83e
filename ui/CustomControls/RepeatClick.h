// The repeat of a held button, for QML: the button reports its key and pointer events and its
// pressed state; `repeated` fires for each repeated click (first after `delay` ms, then every
// `interval` ms while held), on the GUI thread. The rules are RepeatClickLogic's.
//
//     RepeatClick { id: repeat; interval: control.interval; delay: control.delay
//                   isRepeatEnabled: control.isRepeatEnabled; onRepeated: control.clicked() }
//     Keys.onPressed: (event) => { repeat.keyDown(event.key); event.accepted = false }
#pragma once

#include "RepeatClickLogic.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class RepeatClick : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged FINAL)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged FINAL)
    Q_PROPERTY(bool isRepeatEnabled READ isRepeatEnabled WRITE setRepeatEnabled NOTIFY isRepeatEnabledChanged FINAL)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

public:
    explicit RepeatClick(QObject* parent = nullptr);
    ~RepeatClick() override;

    int interval() const;
    void setInterval(int milliseconds);
    int delay() const;
    void setDelay(int milliseconds);
    bool isRepeatEnabled() const;
    void setRepeatEnabled(bool enabled);
    bool running() const;

    Q_INVOKABLE void keyDown(int key);
    Q_INVOKABLE void keyUp();
    Q_INVOKABLE void pointerPressed(int button);
    Q_INVOKABLE void pointerReleased(int button);
    Q_INVOKABLE void pressedChanged(bool pressed);

Q_SIGNALS:
    void intervalChanged();
    void delayChanged();
    void isRepeatEnabledChanged();
    void runningChanged();
    void repeated();

private:
    class Timer;

    void onTick();

    std::unique_ptr<Timer> m_timer;
    RepeatClickLogic m_logic;
};

} // namespace mervane::ui
