// The main view's place for wheel turns that no item inside it took: it passes them to the wheel rules
// and takes them when the rules handle them. The main view puts it beneath its content, filling it.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class WheelShortcutArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WheelShortcutArea(QQuickItem* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace mervane::ui
