// The logic of the file-search pop-up: each typed text (after 50 ms without typing) ranks the current
// folder's names on a worker; only the latest query is served. The first 25 results show at once,
// the rest follow one per 10 ms. Enter with a whole number jumps to that position in the folder.
// The names of a folder list are folded once and reused for every key stroke on the same list; a
// text that extends the last one looks only at the names that matched it. Results are published
// from the event loop, never inside the call that typed or flushed the text.
// The pop-up closes when the shown file changes. The results live in OrvixerModel.FilteredFileInfos
// and are emptied when the controller goes. GUI thread.
#pragma once

#include "core/FileSearch/FileSearchIndex.h"
#include "core/FileSearch/FileSearchIndexCache.h"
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
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(mervane::ui::FileSearchResultsModel* results READ results NOTIFY vmChanged FINAL)
    // A typed text whose results are not shown yet (waiting for the pause in typing or the worker).
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged FINAL)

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
    bool pending() const { return m_pending; }

    // Enter: a whole number jumps to that position and consumes the key (true); anything else
    // leaves the key alone (false).
    Q_INVOKABLE bool enterPressed();
    // The position Enter jumps to for a text (0-based), or none when it is not a whole number
    // (white space and a "+" allowed, "-" only before zeros) or there are no files.
    static std::optional<int> jumpTarget(const QString& text, int count);
    // Folds the current folder list's names on the search thread ahead of the first key stroke
    // (the pop-up opening), unless they are folded already.
    Q_INVOKABLE void prepare();
    // Whether the current folder list's names are folded.
    bool isPrepared() const;
    // Runs the search at once (the debounce's end).
    Q_INVOKABLE void searchNow();
    // Ends the pause in typing at once: a key that needs the results (Down) does not wait for it.
    Q_INVOKABLE void flush();
    Q_INVOKABLE void openResult(const QString& path);

Q_SIGNALS:
    void vmChanged();
    void textChanged();
    void pendingChanged();
    // The latest text's first results are shown (possibly none).
    void published();
    // The shown file changed: the pop-up closes.
    void closeRequested();

private:
    using Searched
        = std::pair<std::shared_ptr<const core::FileSearchIndex>, std::shared_ptr<const core::FileSearchIndex::Hits>>;
    QCoro::Task<void> run(QString query, std::stop_token stop);
    void setPending(bool pending);

    QPointer<MainViewModel> m_vm;
    QString m_text;
    QTimer m_debounce;
    std::unique_ptr<std::stop_source> m_run;
    QMetaObject::Connection m_fileWatch;
    // The folded names of the list last searched, reused while the folder list stays the same.
    std::shared_ptr<core::FileSearchIndexCache> m_indexes = std::make_shared<core::FileSearchIndexCache>();
    // The complete hits of the last query served, and the index they are for.
    std::shared_ptr<const core::FileSearchIndex> m_lastIndex;
    std::shared_ptr<const core::FileSearchIndex::Hits> m_last;
    std::stop_source m_preparing;
    bool m_pending = false;
};

} // namespace mervane::ui
