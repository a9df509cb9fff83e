/*
 * Checks the properties generated by the macros from three sides: Qt's meta object, the C++
 * accessors and the change signals. Table rows state the type, access and signal expected of each
 * property, and the later tests then write values and count signals. Each test that needs an
 * object makes its own view model, so no values carry over from one test to the next.
 */
#include "PropertyTestViewModel.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using mervane::test::PropertyTestViewModel;

namespace {

// Works on the static meta object, so no view model is needed. An unknown name has index -1 and
// gives an invalid property, which the caller can detect with isValid().
QMetaProperty propertyNamed(const char* name)
{
    const QMetaObject& meta = PropertyTestViewModel::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta.property(index);
}

} // namespace

TEST(PropertyTest, MocSeesEveryDeclaredPropertyWithItsAccessAndSignal)
{
    struct Case
    {
        const char* name;
        int type;
        bool writable;
        const char* notify;
    };
    const Case cases[] {
        { "ScaleX", QMetaType::Double, true, "ScaleXChanged" },
        { "Title", QMetaType::QString, true, "TitleChanged" },
        { "IsLoading", QMetaType::Bool, false, "IsLoadingChanged" },
    };
    for (const auto& c : cases) {
        const QMetaProperty property = propertyNamed(c.name);
        // Stops at a property that moc does not know, since the checks below would only repeat the
        // same failure.
        ASSERT_TRUE(property.isValid()) << c.name;
        EXPECT_EQ(property.metaType().id(), c.type) << c.name;
        EXPECT_TRUE(property.isReadable()) << c.name;
        EXPECT_EQ(property.isWritable(), c.writable) << c.name;
        ASSERT_TRUE(property.hasNotifySignal()) << c.name;
        EXPECT_EQ(property.notifySignal().name(), QByteArray(c.notify)) << c.name;
    }
}

TEST(PropertyTest, StartsWithTheGivenValueOrValueInitialised)
{
    PropertyTestViewModel vm;
    EXPECT_EQ(vm.ScaleX(), 1.0);
    // Title is declared without a start value, so it begins as an empty string, while IsLoading
    // begins as true.
    EXPECT_TRUE(vm.Title().isEmpty());
    EXPECT_TRUE(vm.IsLoading());
    EXPECT_EQ(vm.property("ScaleX").toDouble(), 1.0);
}

TEST(PropertyTest, SetterEmitsOnlyWhenTheValueChanges)
{
    PropertyTestViewModel vm;
    QSignalSpy titleChanged(&vm, &PropertyTestViewModel::TitleChanged);
    QSignalSpy loadingChanged(&vm, &PropertyTestViewModel::IsLoadingChanged);

    vm.setTitle(QStringLiteral("a.png"));
    vm.setTitle(QStringLiteral("a.png"));
    vm.setTitle(QStringLiteral("b.png"));
    // Three calls make two changes: empty to "a.png", then the same value without a signal, then
    // "b.png".
    EXPECT_EQ(titleChanged.count(), 2);
    EXPECT_EQ(vm.Title(), QStringLiteral("b.png"));

    // The value is already true from the start, so this call must stay silent.
    vm.setIsLoading(true);
    EXPECT_EQ(loadingChanged.count(), 0);
    vm.setIsLoading(false);
    EXPECT_EQ(loadingChanged.count(), 1);
}

TEST(PropertyTest, MetaObjectWritesGoThroughTheChangeOnlySetterAndReadOnlyRefusesWrites)
{
    PropertyTestViewModel vm;
    QSignalSpy scaleChanged(&vm, &PropertyTestViewModel::ScaleXChanged);
    EXPECT_TRUE(vm.setProperty("ScaleX", 2.5));
    // Writing an equal value still counts as a successful write. Only the signal is held back, so
    // going from 1.0 to 2.5 twice gives a count of 1.
    EXPECT_TRUE(vm.setProperty("ScaleX", 2.5));
    EXPECT_EQ(vm.ScaleX(), 2.5);
    EXPECT_EQ(scaleChanged.count(), 1);

    // The setter setIsLoading() is open to C++ callers only; through the meta object the write is
    // refused and the value stays true.
    EXPECT_FALSE(propertyNamed("IsLoading").write(&vm, false));
    EXPECT_TRUE(vm.IsLoading());
}
