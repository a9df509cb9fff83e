// Reads the main window's QML files and the modules they import on the engine's loader thread
// while the GUI thread still builds the view models, so that making the window later only has
// to create its objects.
#pragma once

#include <QList>
#include <QUrl>

#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace mervane::ui {

class ViewFilePreload
{
public:
    // Starts reading `files` in the background (nothing waits for them).
    ViewFilePreload(QQmlEngine& engine, const QList<QUrl>& files);
    ~ViewFilePreload();
    ViewFilePreload(const ViewFilePreload&) = delete;
    ViewFilePreload& operator=(const ViewFilePreload&) = delete;

    // Whether every file has been read and compiled (or has failed).
    bool finished() const;

    // The main window's file.
    static QUrl mainWindowFile();
    // The files the image viewer and the main window are made from, in the order they are made.
    static QList<QUrl> mainWindowFiles();

private:
    // Kept until the window is built: a file's loaded form stays in the engine's cache while a
    // component holds it.
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
};

} // namespace mervane::ui
