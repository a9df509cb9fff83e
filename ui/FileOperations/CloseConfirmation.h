// The close question's answer for QML: Close asks the main window to close, which runs the closing
// sequence (settings, history, temporary files) and ends the program.
#pragma once

#include "ui/ViewModels/MainViewModel.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class CloseConfirmation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void closeMainWindow(mervane::ui::MainViewModel* vm);
};

} // namespace mervane::ui
