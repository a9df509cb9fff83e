// The logic of the file-search pop-up: each typed text (after 50 ms without typing) ranks the current
// folder's names on a worker; only the latest query is served. The first 25 results show at once,
// the rest follow one per 10 ms. Enter with a whole number jumps to that position in the folder.
// The pop-up closes when the shown file changes. The results live in OrvixerModel.FilteredFileInfos
// and are emptied when the controller goes. GUI thread.
#pragma once

#include "core/FileSearch/FileSearchResult.h"
#include "ui/FileOperations/FileSearchResultsModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <stop_token>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class FileSearchController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(mervane::ui::FileSearchResultsModel* results READ results NOTIFY vmChanged)

public:
    static constexpr int DebounceMs = 50;
    static constexpr int FirstBatch = 25;
    static constexpr int TrickleMs = 10;

    explicit FileSearchController(QObject* parent = nullptr);
    ~FileSearchController() override;

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);
    QString text() const { return m_text; }
    void setText(const QString& text);
    FileSearchResultsModel* results() const;

    // Enter: a whole number jumps to that position and consumes the key (true); anything else
    // leaves the key alone (false).
    Q_INVOKABLE bool enterPressed();
    // The position Enter jumps to for a text (0-based), or none when it is not a whole number
    // (white space and a "+" allowed, "-" only before zeros) or there are no files.
    static std::optional<int> jumpTarget(const QString& text, int count);
    // Runs the search at once (the debounce's end).
    Q_INVOKABLE void searchNow();
    Q_INVOKABLE void openResult(const QString& path);

Q_SIGNALS:
    void vmChanged();
    void textChanged();
    // The shown file changed: the pop-up closes.
    void closeRequested();

private:
    QCoro::Task<void> run(QString query, std::stop_token stop);

    QPointer<MainViewModel> m_vm;
    QString m_text;
    QTimer m_debounce;
    std::unique_ptr<std::stop_source> m_run;
    QMetaObject::Connection m_fileWatch;
};

} // namespace mervane::ui
