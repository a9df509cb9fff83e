#include "ui/StartUp/QmlPluginPreload.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>

#include <iterator>

namespace mervane::ui {
namespace {

// The plugins behind the imports of the main window's modules and of our control style, relative
// to Qt's QML import folder.
constexpr const char* PreloadedPluginFiles[] = {
    "QtQuick/Controls/Basic/libqtquickcontrols2basicstyleplugin.so",
    "QtQuick/Controls/impl/libqtquickcontrols2implplugin.so",
    "QtQuick/Templates/libqtquicktemplates2plugin.so",
    "QtQuick/Controls/libqtquickcontrols2plugin.so",
    "QtQuick/Shapes/libqmlshapesplugin.so",
    "QtQml/WorkerScript/libworkerscriptplugin.so",
};

} // namespace

QmlPluginPreload::QmlPluginPreload()
    : m_worker([this] {
        const QDir imports(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
        for (const char* file : PreloadedPluginFiles) {
            const QString path = imports.filePath(QString::fromLatin1(file));
            // Only Qt's own installed plugins; one missing is left to the engine as usual.
            if (!QFileInfo(path).isFile())
                continue;
            QLibrary library(path);
            // Kept loaded: the engine takes the same library when it imports the module.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (library.load())
                m_loaded.fetch_add(1);
        }
    })
{ }

QmlPluginPreload::~QmlPluginPreload()
{
    wait();
}

void QmlPluginPreload::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

int QmlPluginPreload::loadedCount() const
{
    return m_loaded.load();
}

int QmlPluginPreload::pluginCount()
{
    return static_cast<int>(std::size(PreloadedPluginFiles));
}

} // namespace mervane::ui
