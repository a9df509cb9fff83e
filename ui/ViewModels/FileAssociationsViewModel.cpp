/*
 * Lets the user choose file types in a grouped table and hands the table to the processor that
 * applies the choice. Rows hold the choice in three states, and a group's box is derived from the
 * rows the filter shows, so code that changes rows recomputes the box afterwards or sets it
 * itself. Applying and unassociating share one coroutine, and IsProcessing, raised while it runs,
 * makes the user's other changes to the table do nothing. Groups are matched with a freshly made
 * table by position when names or defaults are renewed.
 */
#include "ui/ViewModels/FileAssociationsViewModel.h"

#include "core/FileAssociations/FileAssociationProcessor.h"
#include "core/FileAssociations/FileTypeGroupHelper.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

namespace mervane::ui {

namespace {

// Pairs an extension prefix with the translation key of a group's name. The order counts, as
// nameUnsetGroups() stops at the first pair that fits.
const QList<std::pair<QLatin1String, const char*>>& groupNameRules()
{
    static const QList<std::pair<QLatin1String, const char*>> rules { { QLatin1String(".png"), "Normal" },
        { QLatin1String(".svg"), "Graphics" }, { QLatin1String(".raw"), "RawCamera" },
        { QLatin1String(".wpg"), "Uncommon" }, { QLatin1String(".zip"), "Archives" } };
    return rules;
}

} // namespace

FileAssociationsViewModel::FileAssociationsViewModel(QObject* parent)
    : QObject(parent)
    , m_groups(core::FileTypeGroupHelper::GetFileTypes(this))
{
    nameUnsetGroups();
    setListHeight(listHeightFor(ScreenHelper::screenSize().WorkingAreaHeight));
    auto command = [this](const char* name, auto body) {
        return new core::Command(QString::fromLatin1(name), std::move(body), this);
    };
    // The lambda only hands on the task; the coroutine is the member function, so its flag lives
    // in that function's own frame and not in the lambda.
    m_ApplyCommand = command("Apply", [this](QVariant) { return runSetFileAssociations(false); });
    m_UnassociateCommand = command("Unassociate", [this](QVariant) { return runSetFileAssociations(true); });
    m_ClearFilterCommand = command("ClearFilter", core::Command::sync([this](const QVariant&) {
        if (!IsProcessing())
            setFilterText(QString());
    }));
    m_ResetCommand = command("Reset", core::Command::sync([this](const QVariant&) { ResetFileTypesToDefault(); }));
    m_SelectAllCommand = command("SelectAll", core::Command::sync([this](const QVariant&) { SelectAllFileTypes(); }));
    m_UnselectAllCommand
        = command("UnselectAll", core::Command::sync([this](const QVariant&) { UnselectAllFileTypes(); }));
    // Opacity has no other writer here: it follows IsProcessing, and the table is dimmed exactly
    // while a run is under way.
    connect(this, &FileAssociationsViewModel::IsProcessingChanged, this,
        [this] { setOpacity(IsProcessing() ? 0.3 : 1.0); });
}

// Each limit belongs to the lower step: 650 gives 340, 651 gives 440, and anything above 700 gives
// 500.
double FileAssociationsViewModel::listHeightFor(double workingAreaHeight)
{
    if (workingAreaHeight <= 500)
        return 240;
    if (workingAreaHeight <= 650)
        return 340;
    if (workingAreaHeight <= 700)
        return 440;
    return 500;
}

void FileAssociationsViewModel::nameUnsetGroups()
{
    // A translation without a group's text: the group is named by its first known row.
    for (core::FileTypeGroup* group : std::as_const(m_groups)) {
        if (!group->Name().isEmpty())
            continue;
        // A group that fits no rule keeps its empty name.
        for (const auto& [prefix, key] : groupNameRules()) {
            const bool matches = std::any_of(group->FileTypes().cbegin(), group->FileTypes().cend(),
                [prefix = prefix](const core::FileTypeItem* item) { return item->Extension().startsWith(prefix); });
            if (matches) {
                group->setName(core::TranslationManager::GetTranslation(QString::fromLatin1(key)));
                break;
            }
        }
    }
}

QCoro::Task<bool> FileAssociationsViewModel::ApplyFileAssociations()
{
    return SetFileAssociations(false);
}

QCoro::Task<void> FileAssociationsViewModel::UnassociateFileAssociations()
{
    return runSetFileAssociations(true);
}

// Drops the bool result so that the commands get a task without a value; the outcome still reaches
// the view through LastError and LastResult.
QCoro::Task<void> FileAssociationsViewModel::runSetFileAssociations(bool unassociate)
{
    QCoro::Task<bool> run = SetFileAssociations(unassociate);
    co_await std::move(run);
}

FileAssociationsViewModel* FileAssociationsViewModel::ensureFor(MainViewModel* vm)
{
    if (!vm)
        return nullptr;
    // An existing object is returned as it is, so the language connection below is made once for
    // each object created.
    if (auto* existing = qobject_cast<FileAssociationsViewModel*>(vm->AssociationsViewModel()))
        return existing;
    auto* made = new FileAssociationsViewModel(vm);
    connect(vm->Translation(), &core::TranslationViewModel::LanguageApplied, made,
        &FileAssociationsViewModel::renameGroups);
    vm->setAssociationsViewModel(made);
    return made;
}

void FileAssociationsViewModel::renameGroups()
{
    // The table keeps its order: groups are matched by position.
    const QList<core::FileTypeGroup*> fresh = core::FileTypeGroupHelper::GetFileTypes();
    for (qsizetype g = 0; g < m_groups.size() && g < fresh.size(); ++g)
        m_groups.at(g)->setName(fresh.at(g)->Name());
    // The fresh table was requested without a parent and served only for its names, so it is
    // deleted here.
    qDeleteAll(fresh);
    // Has to follow the copying, which can bring in empty names from the new language.
    nameUnsetGroups();
}

// Returns true when the processor reports success. A call during a run returns false at once and
// leaves the texts and rows as they are. With unassociate set, every row is first unchecked, so
// the same processor call then carries out the removal.
QCoro::Task<bool> FileAssociationsViewModel::SetFileAssociations(bool unassociate)
{
    if (IsProcessing())
        co_return false;
    // The view model can be destroyed while the coroutine is suspended; after the co_await,
    // members may be touched only if this pointer is still set.
    QPointer<FileAssociationsViewModel> alive(this);
    setLastResult(QString());
    setIsProcessing(true);
    if (unassociate)
        UnselectFileTypes();
    bool done = false;
    try {
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<bool> setting = core::FileAssociationProcessor::SetFileAssociations(m_groups);
        done = co_await std::move(setting);
    } catch (...) {
        // An exception counts as an ordinary failure, so the code below still runs and
        // IsProcessing is lowered again.
        done = false;
    }
    if (alive) {
        setLastError(done ? QString() : core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
        setLastResult(done
                ? core::TranslationManager::GetTranslation(
                    unassociate ? QStringLiteral("FileAssociationsRemoved") : QStringLiteral("FileAssociationsApplied"))
                : QString());
        // Lowered last, so that whoever reacts to the end of the run finds both texts already set.
        setIsProcessing(false);
    }
    co_return done;
}

// Has no IsProcessing check, unlike its neighbours: SetFileAssociations() calls it with the flag
// already raised, and a check would turn it into a no-op.
void FileAssociationsViewModel::UnselectFileTypes()
{
    for (core::FileTypeGroup* group : std::as_const(m_groups)) {
        group->setIsSelected(Qt::Unchecked);
        for (core::FileTypeItem* item : group->FileTypes())
            item->setIsSelected(Qt::Unchecked);
    }
}

void FileAssociationsViewModel::SelectAllFileTypes()
{
    if (IsProcessing())
        return;
    // Rows whose extension starts with one of these keep their current state, so a group holding
    // them need not end up fully checked.
    static const QLatin1String kept[] { QLatin1String(".zip"), QLatin1String(".rar"), QLatin1String(".7z"),
        QLatin1String(".gzip") };
    for (core::FileTypeGroup* group : std::as_const(m_groups)) {
        for (core::FileTypeItem* item : group->FileTypes()) {
            const QString extension = item->Extension();
            if (std::none_of(std::begin(kept), std::end(kept),
                    [&extension](QLatin1String prefix) { return extension.startsWith(prefix); }))
                item->setIsSelected(Qt::Checked);
        }
        UpdateGroupCheckboxState(group);
    }
}

void FileAssociationsViewModel::UnselectAllFileTypes()
{
    if (IsProcessing())
        return;
    qsizetype rows = 0;
    qsizetype unset = 0;
    for (const core::FileTypeGroup* group : std::as_const(m_groups)) {
        for (const core::FileTypeItem* item : group->FileTypes()) {
            ++rows;
            if (item->IsSelected() == Qt::PartiallyChecked)
                ++unset;
        }
    }
    // Mostly unset already: every row is removed; otherwise every row is left alone.
    const Qt::CheckState state = rows - unset <= unset ? Qt::Unchecked : Qt::PartiallyChecked;
    for (core::FileTypeGroup* group : std::as_const(m_groups)) {
        for (core::FileTypeItem* item : group->FileTypes())
            item->setIsSelected(state);
        UpdateGroupCheckboxState(group);
    }
}

void FileAssociationsViewModel::ResetFileTypesToDefault()
{
    if (IsProcessing())
        return;
    // The table keeps its order, so groups and rows are matched by position: a language changed since
    // the table was made renames the groups but changes nothing else.
    const QList<core::FileTypeGroup*> fresh = core::FileTypeGroupHelper::GetFileTypes();
    for (qsizetype g = 0; g < m_groups.size() && g < fresh.size(); ++g) {
        core::FileTypeGroup* group = m_groups.at(g);
        // The box is copied and not recomputed, so the filter has no influence on it after a
        // reset.
        group->setIsSelected(fresh.at(g)->IsSelected());
        const QList<core::FileTypeItem*>& rows = group->FileTypes();
        const QList<core::FileTypeItem*>& freshRows = fresh.at(g)->FileTypes();
        for (qsizetype r = 0; r < rows.size() && r < freshRows.size(); ++r)
            rows.at(r)->setIsSelected(freshRows.at(r)->IsSelected());
    }
    qDeleteAll(fresh);
}

// A space joins the two parts, so one filter can match across them. A null item gives an empty
// text, which only a blank filter shows.
QString FileAssociationsViewModel::rowFilterText(const core::FileTypeItem* item)
{
    return item ? item->Description() + QLatin1Char(' ') + item->Extension() : QString();
}

bool FileAssociationsViewModel::matchesFilter(const QString& text, const QString& filter)
{
    // Trimming only decides whether the filter is blank; otherwise its spaces take part in the
    // search.
    return filter.trimmed().isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}

void FileAssociationsViewModel::UpdateGroupCheckboxState(core::FileTypeGroup* group)
{
    if (!group)
        return;
    bool anyChecked = false;
    bool anyUnchecked = false;
    bool anyUnset = false;
    for (const core::FileTypeItem* item : group->FileTypes()) {
        // Hidden rows have no say: with one checked row shown and one unchecked row hidden, the
        // box is Checked, and once both are shown it is PartiallyChecked.
        if (!matchesFilter(rowFilterText(item), FilterText()))
            continue;
        anyChecked |= item->IsSelected() == Qt::Checked;
        anyUnchecked |= item->IsSelected() == Qt::Unchecked;
        anyUnset |= item->IsSelected() == Qt::PartiallyChecked;
    }
    Qt::CheckState state = Qt::Checked;
    if (anyUnset || (anyChecked && anyUnchecked))
        state = Qt::PartiallyChecked;
    else if (anyUnchecked)
        state = Qt::Unchecked;
    group->setIsSelected(state);
}

void FileAssociationsViewModel::setGroupSelection(core::FileTypeGroup* group, Qt::CheckState state)
{
    if (!group || IsProcessing())
        return;
    for (core::FileTypeItem* item : group->FileTypes())
        item->setIsSelected(state);
    // All rows now share one state, so the box shows that state as long as the filter shows at
    // least one of them.
    UpdateGroupCheckboxState(group);
}

void FileAssociationsViewModel::setRowSelection(
    core::FileTypeGroup* group, core::FileTypeItem* item, Qt::CheckState state)
{
    if (!item || IsProcessing())
        return;
    item->setIsSelected(state);
    // A null group is accepted: the row has already changed, and the update returns at once.
    UpdateGroupCheckboxState(group);
}

} // namespace mervane::ui
