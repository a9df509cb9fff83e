#!/usr/bin/env bash
# The lifetime check itself, over one small source file per case in a temporary folder: what it must
# refuse (an object touched after a co_await without a check, callbacks without a context) and what
# it must let through (a tested guard, values, a kept shared pointer, a reviewed comment).
set -euo pipefail
check=${1:?usage: check-lifetimes-cases.sh path/to/check-lifetimes.py}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
case_number=0
# expect pass|fail NAME, with the file's text on standard input (it goes to ui/Case.cpp).
expect() {
  local want=$1 name=$2 got=pass output root
  case_number=$((case_number + 1))
  root=$work/case$case_number
  mkdir -p "$root/ui"
  cat > "$root/ui/Case.cpp"
  output=$(python3 "$check" "$root" 2>&1) || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL $name: expected $want, got $got"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect fail "a member touched after an await" <<'EOF'
class Loader : public QObject { void show(); int m_count = 0; QCoro::Task<void> load(); };
QCoro::Task<void> Loader::load()
{
    co_await QCoro::sleepFor(1s);
    ++m_count;
}
EOF

expect fail "a signal emitted after an await" <<'EOF'
QCoro::Task<void> Loader::load()
{
    QCoro::Task<void> reading = read();
    co_await std::move(reading);
    Q_EMIT loaded();
}
EOF

expect fail "a member function called after an await" <<'EOF'
class Loader : public QObject { void show(); QCoro::Task<void> load(); };
QCoro::Task<void> Loader::load()
{
    co_await QCoro::sleepFor(1s);
    show();
}
EOF

expect pass "a guard tested after the await" <<'EOF'
class Loader : public QObject { void show(); int m_count = 0; QCoro::Task<void> load(); };
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (!self)
        co_return;
    ++m_count;
    show();
    Q_EMIT loaded();
}
EOF

expect fail "a guard tested before a second await only" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (!self)
        co_return;
    ++m_count;
    co_await QCoro::sleepFor(1s);
    ++m_count;
}
EOF

expect fail "a guard tested in one branch only" <<'EOF'
QCoro::Task<void> Loader::load(bool quick)
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (quick) {
        if (!self)
            co_return;
    } else {
        log();
    }
    ++m_count;
}
EOF

expect fail "a test of what a member gives is no test of the guard" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (!self->isReady())
        co_return;
}
EOF

expect fail "a member stored from the await" <<'EOF'
QCoro::Task<void> Loader::load()
{
    QCoro::Task<QImage> reading = read();
    m_image = co_await std::move(reading);
}
EOF

expect fail "a loop that awaits at its end and touches at its start" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    for (int i = 0; i < 3; ++i) {
        ++m_count;
        co_await QCoro::sleepFor(1s);
    }
}
EOF

expect pass "a loop that tests its guard after each await" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    do {
        m_pending = false;
        co_await QCoro::sleepFor(1s);
        if (!self)
            co_return;
    } while (m_pending);
    m_saving = false;
}
EOF

expect pass "an object kept alive by the coroutine" <<'EOF'
QCoro::Task<void> Iterator::step()
{
    const auto self = shared_from_this();
    co_await QCoro::sleepFor(1s);
    ++m_index;
}
EOF

expect fail "a pointer parameter used after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    co_await save();
    vm->setTitle(QString());
}
EOF

expect pass "a pointer parameter behind a tested guard, with what was taken from it" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    Orvixer* orvixer = vm->Orvixer();
    co_await save();
    if (!alive)
        co_return;
    vm->setTitle(QString());
    orvixer->setIndex(0);
}
EOF

expect fail "a pointer taken from an object used after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    Orvixer* orvixer = vm->Orvixer();
    co_await save();
    orvixer->setIndex(0);
}
EOF

expect fail "a reference parameter used after an await" <<'EOF'
QCoro::Task<void> open(const QString& path)
{
    co_await QCoro::sleepFor(1s);
    show(path);
}
EOF

expect pass "parameters by value and a QPointer tested before use" <<'EOF'
QCoro::Task<void> open(QString path, QPointer<MainViewModel> vm)
{
    co_await QCoro::sleepFor(1s);
    if (vm)
        vm->show(path);
}
EOF

expect fail "a QPointer used without a test after an await" <<'EOF'
QCoro::Task<void> open(QString path, QPointer<MainViewModel> vm)
{
    co_await QCoro::sleepFor(1s);
    vm->show(path);
}
EOF

expect fail "a coroutine lambda using its capture after an await" <<'EOF'
void Tools::make()
{
    m_command = new Command([this, name](QVariant) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(1s);
        log(name);
    });
}
EOF

expect fail "a callback connected without a context" <<'EOF'
void Loader::watch(QTimer* timer)
{
    connect(timer, &QTimer::timeout, [this] { reload(); });
}
EOF

expect fail "a callback whose context is another object" <<'EOF'
void Loader::watch(QTimer* timer)
{
    connect(timer, &QTimer::timeout, timer, [this] { reload(); });
}
EOF

expect pass "callbacks with the object as their context" <<'EOF'
void Loader::watch(QTimer* timer)
{
    connect(timer, &QTimer::timeout, this, [this] { reload(); });
    connect(&m_timer, &QTimer::timeout, [this] { reload(); });
    QTimer::singleShot(0, this, [this] { reload(); });
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}
EOF

expect fail "a timer callback without a context" <<'EOF'
void Loader::later()
{
    QTimer::singleShot(10, [this] { reload(); });
}
EOF

expect fail "a posted callback holding the object" <<'EOF'
void Loader::later()
{
    core::Dispatcher::post([this] { reload(); });
}
EOF

expect fail "a message sink holding the object" <<'EOF'
void Loader::start()
{
    core::runContained(loadAsync(), [this](const QString& message) { show(message); }, QString());
}
EOF

expect pass "a message sink holding a guard" <<'EOF'
void Loader::start()
{
    core::runContained(
        loadAsync(),
        [self = QPointer<Loader>(this)](const QString& message) {
            if (self)
                self->show(message);
        },
        QString());
}
EOF

expect fail "a worker holding the object" <<'EOF'
QCoro::Task<bool> Service::registerIt(QString name)
{
    auto work = core::runOnPool({}, [this, name] { return write(name); });
    co_return co_await std::move(work);
}
EOF

expect pass "a reviewed case with its reason" <<'EOF'
// lifetime: the one helper is never deleted
QCoro::Task<void> Helper::save()
{
    co_await write();
    m_saving = false;
}
EOF

expect fail "a reviewed case without a reason" <<'EOF'
QCoro::Task<void> Helper::save()
{
    co_await write();
    m_saving = false; // lifetime:
}
EOF

expect fail "a review comment that covers nothing" <<'EOF'
// lifetime: the one helper is never deleted
QCoro::Task<void> Helper::save()
{
    co_await write();
}
EOF

expect fail "a [this] coroutine lambda of a constructor with an initialiser list, touching a member" <<'EOF'
class Tools : public QObject { void log(); int m_count = 0; Command* m_command; };
Tools::Tools(QObject* parent)
    : QObject(parent)
    , m_count { 0 }
    , m_command(nullptr)
{
    m_command = new Command([this](QVariant) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(1s);
        ++m_count;
    });
}
EOF

expect fail "a [this] coroutine lambda of a constructor with an initialiser list, emitting" <<'EOF'
Tools::Tools(QObject* parent)
    : QObject(parent)
    , m_command(nullptr)
{
    m_command = new Command([this](QVariant) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(1s);
        Q_EMIT done();
    });
}
EOF

expect pass "a [this] coroutine lambda of a constructor that tests its guard" <<'EOF'
Tools::Tools(QObject* parent)
    : QObject(parent)
    , m_count { 0 }
{
    m_command = new Command([this](QVariant) -> QCoro::Task<void> {
        const QPointer<Tools> self(this);
        co_await QCoro::sleepFor(1s);
        if (!self)
            co_return;
        ++m_count;
    });
}
EOF

expect fail "a guard whose branch does not end the path" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (!self)
        log();
    ++m_count;
}
EOF

expect fail "a guard whose braced branch does not end the path" <<'EOF'
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (!self) {
        log();
    }
    ++m_count;
}
EOF

expect fail "a touch after the branch a positive test guarded" <<'EOF'
class Loader : public QObject { void show(); int m_count = 0; QCoro::Task<void> load(); };
QCoro::Task<void> Loader::load()
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (self)
        ++m_count;
    show();
}
EOF

expect pass "guards that end the path or hold the touch in their branch" <<'EOF'
class Loader : public QObject { void show(); int m_count = 0; QCoro::Task<void> load(bool quick); };
QCoro::Task<void> Loader::load(bool quick)
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (self && quick)
        ++m_count;
    co_await QCoro::sleepFor(1s);
    if (!self) {
        log();
        co_return;
    }
    show();
    co_await QCoro::sleepFor(1s);
    if (quick || !self)
        co_return;
    show();
    co_await QCoro::sleepFor(1s);
    if (self.isNull())
        co_return;
    else
        show();
    show();
    co_await QCoro::sleepFor(1s);
    if (!self || !self->ready())
        co_return;
    show();
}
EOF

expect fail "a test inside a condition that does not hold the guard" <<'EOF'
QCoro::Task<void> Loader::load(bool quick)
{
    const QPointer<Loader> self(this);
    co_await QCoro::sleepFor(1s);
    if (self || quick)
        ++m_count;
}
EOF

expect fail "QObject's own member called after an await" <<'EOF'
class Loader : public QObject { QCoro::Task<void> finish(); };
QCoro::Task<void> Loader::finish()
{
    co_await QCoro::sleepFor(1s);
    deleteLater();
}
EOF

expect fail "an iterator into a member used after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    auto it = vm->items().begin();
    co_await QCoro::sleepFor(1s);
    it->reset();
}
EOF

expect fail "an iterator of an explicit type into a member, advanced after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    QList<Item>::iterator it = vm->items().begin();
    co_await QCoro::sleepFor(1s);
    ++it;
}
EOF

expect fail "a local reference into an object used after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QString& name = vm->name();
    co_await QCoro::sleepFor(1s);
    show(name);
}
EOF

expect fail "a range loop's reference into an object used after an await" <<'EOF'
QCoro::Task<void> save(Batch* batch)
{
    for (const auto& item : batch->items()) {
        co_await write(item.path);
        log(item.path);
    }
}
EOF

expect fail "an auto pointer taken from a pointer parameter used after an await" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    auto orvixer = vm->Orvixer();
    co_await save();
    orvixer->setIndex(0);
}
EOF

expect pass "aliases used before the await or behind a tested guard, and values copied out" <<'EOF'
QCoro::Task<void> reset(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    auto orvixer = vm->Orvixer();
    auto it = vm->items().begin();
    const QString& name = vm->name();
    auto title = vm->title();
    it->reset();
    show(name);
    co_await save();
    show(title.size());
    if (!alive)
        co_return;
    orvixer->setIndex(0);
    ++it;
    show(name);
}
EOF

expect fail "a QStringView parameter used after an await" <<'EOF'
QCoro::Task<void> open(QStringView path)
{
    co_await QCoro::sleepFor(1s);
    show(path.toString());
}
EOF

expect pass "an auto copy of what a function gives that is no raw pointer" <<'EOF'
class WindowViewModel : public QObject
{
public:
    const std::shared_ptr<Config>& SettingsConfig() const { return m_settings; }
    QString Title() const;
};
QCoro::Task<void> save(WindowViewModel* windows)
{
    const auto config = windows->SettingsConfig();
    co_await QCoro::sleepFor(1s);
    config->Save();
}
EOF

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all $case_number cases passed"
