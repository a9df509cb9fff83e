#include "ui/StartUp/ViewFilePreload.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>

namespace mervane::ui {

ViewFilePreload::ViewFilePreload(QQmlEngine& engine, const QList<QUrl>& files)
{
    m_components.reserve(static_cast<std::size_t>(files.size()));
    for (const QUrl& file : files)
        m_components.push_back(std::make_unique<QQmlComponent>(&engine, file, QQmlComponent::Asynchronous));
}

ViewFilePreload::~ViewFilePreload() = default;

bool ViewFilePreload::finished() const
{
    return std::all_of(m_components.cbegin(), m_components.cend(),
        [](const std::unique_ptr<QQmlComponent>& component) { return !component->isLoading(); });
}

QUrl ViewFilePreload::mainWindowFile()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mervane/App/Views/MainWindow.qml"));
}

QList<QUrl> ViewFilePreload::mainWindowFiles()
{
    // The viewer first: it is made first, and while it is made the loader thread goes on with the
    // window's files.
    return { QUrl(QStringLiteral("qrc:/qt/qml/Mervane/Ui/ImageViewing/ImageViewer.qml")), mainWindowFile() };
}

} // namespace mervane::ui
