// The Windows host's decisions that need no window system: DPI placement, the theme choice,
// the minimum size, which streams move to a console, the window class registration and COM.
#include "host_rules.h"
#include "test_registry.h"

#include <QTest>

using winhost::Extent;
using winhost::Placement;
using winhost::StreamTarget;

// QTest passes table values through QVariant, so a type used in addColumn or QFETCH needs a
// metatype declaration. These stand outside any namespace because the macro specialises a Qt
// template from global scope.
Q_DECLARE_METATYPE(winhost::Placement)
Q_DECLARE_METATYPE(winhost::Extent)
Q_DECLARE_METATYPE(winhost::StreamTarget)

namespace {

// Fake class system whose functions are handed to WindowClassRegistration by name. The state is
// static and outlives each test, so a test must call Reset first or it inherits counts and
// refusals from the one before.
struct ClassSystem {
  static inline int registers = 0;
  static inline int unregisters = 0;
  static inline bool register_succeeds = true;
  static inline bool unregister_succeeds = true;
  static void Reset() {
    registers = unregisters = 0;
    register_succeeds = unregister_succeeds = true;
  }
  static bool Register() {
    // Counted before the outcome is known, so refused attempts show up in the total too.
    ++registers;
    return register_succeeds;
  }
  static bool Unregister() {
    ++unregisters;
    return unregister_succeeds;
  }
};

int g_uninitialized = 0;
void CountUninitialize() { ++g_uninitialized; }

}  // namespace

// QTest runs each private slot as a test, and a slot with the _data suffix supplies the rows for
// its namesake, which runs once per row. Column names must match the QFETCH names exactly.
class WindowsHostRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void placementScalesWithDpi_data() {
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<Placement>("expected");
    QTest::newRow("96 keeps logical units") << 96u << Placement{10, 10, 1280, 720};
    QTest::newRow("120") << 120u << Placement{12, 12, 1600, 900};
    QTest::newRow("144") << 144u << Placement{15, 15, 1920, 1080};
    // 96 dpi is scale 1, so 10 * 168 / 96 = 17.5 becomes 17, where rounding would give 18. The
    // size divides evenly: 1280 * 168 / 96 = 2240.
    QTest::newRow("168 truncates 17.5") << 168u << Placement{17, 17, 2240, 1260};
    QTest::newRow("100 truncates every value") << 100u << Placement{10, 10, 1333, 750};
  }
  void placementScalesWithDpi() {
    QFETCH(unsigned, dpi);
    QFETCH(Placement, expected);
    QCOMPARE(winhost::ScalePlacement(10, 10, 1280, 720, dpi), expected);
  }

  void darkFrameFollowsTheThemeValue_data() {
    QTest::addColumn<bool>("readable");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("expected");  // -1: leave the frame alone
    QTest::newRow("unreadable value leaves the frame") << false << 0u << -1;
    QTest::newRow("0 is a dark system theme") << true << 0u << 1;
    QTest::newRow("1 is light") << true << 1u << 0;
    QTest::newRow("any other value is light") << true << 2u << 0;
  }
  void darkFrameFollowsTheThemeValue() {
    QFETCH(bool, readable);
    QFETCH(uint, value);
    QFETCH(int, expected);
    // An unreadable value becomes nullopt, so that row's 0 is never passed on as a dark theme. The
    // optional result is flattened to -1, 0 or 1 to fit one int column.
    const auto dark = winhost::DarkFrameFor(readable ? std::optional<uint32_t>(value) : std::nullopt);
    QCOMPARE(dark.has_value() ? int(*dark) : -1, expected);
  }

  void minimumSizeFitsTheWorkArea_data() {
    QTest::addColumn<Extent>("minimum");
    QTest::addColumn<Extent>("workArea");
    QTest::addColumn<Extent>("expected");
    QTest::newRow("larger than the screen both ways") << Extent{4000, 3000} << Extent{1366, 728} << Extent{1366, 728};
    // Width and height are limited separately: 1600 drops to 1366 while 600 stays.
    QTest::newRow("too wide only") << Extent{1600, 600} << Extent{1366, 728} << Extent{1366, 600};
    QTest::newRow("too tall only") << Extent{800, 900} << Extent{1366, 728} << Extent{800, 728};
    QTest::newRow("fits already") << Extent{800, 600} << Extent{1920, 1040} << Extent{800, 600};
    // A zero work area means no limit; taking the plain smaller value would shrink the minimum to
    // 0 by 0.
    QTest::newRow("no work area known") << Extent{800, 600} << Extent{0, 0} << Extent{800, 600};
  }
  void minimumSizeFitsTheWorkArea() {
    QFETCH(Extent, minimum);
    QFETCH(Extent, workArea);
    QFETCH(Extent, expected);
    QCOMPARE(winhost::FitMinimumToWorkArea(minimum, workArea), expected);
  }

  void onlyUnredirectedStreamsMoveToTheConsole_data() {
    QTest::addColumn<StreamTarget>("target");
    QTest::addColumn<bool>("rebind");
    QTest::newRow("bound to nothing") << StreamTarget::None << true;
    QTest::newRow("a console") << StreamTarget::Console << true;
    QTest::newRow("redirected to a file") << StreamTarget::File << false;
    QTest::newRow("piped") << StreamTarget::Pipe << false;
    QTest::newRow("something else") << StreamTarget::Other << false;
  }
  void onlyUnredirectedStreamsMoveToTheConsole() {
    QFETCH(StreamTarget, target);
    QFETCH(bool, rebind);
    QCOMPARE(winhost::ShouldRebindToConsole(target), rebind);
  }

  void windowClassRegistersOnceUntilReleased() {
    ClassSystem::Reset();
    winhost::WindowClassRegistration registration(ClassSystem::Register, ClassSystem::Unregister);
    QVERIFY(registration.EnsureRegistered());
    // Succeeds without reaching the system again, so the count stays at 1.
    QVERIFY(registration.EnsureRegistered());
    QCOMPARE(ClassSystem::registers, 1);
    registration.Unregister();
    QVERIFY(!registration.registered());
    // Already released, so this must not call the system a second time.
    registration.Unregister();
    QCOMPARE(ClassSystem::unregisters, 1);
    QVERIFY(registration.EnsureRegistered());
    QCOMPARE(ClassSystem::registers, 2);
  }

  void windowClassRetriesAFailedRegistration() {
    ClassSystem::Reset();
    ClassSystem::register_succeeds = false;
    winhost::WindowClassRegistration registration(ClassSystem::Register, ClassSystem::Unregister);
    QVERIFY(!registration.EnsureRegistered());
    // After a failed registration there is nothing to release, so this must leave the unregister
    // count at 0.
    registration.Unregister();
    QCOMPARE(ClassSystem::unregisters, 0);
    ClassSystem::register_succeeds = true;
    QVERIFY(registration.EnsureRegistered());
    // The refused attempt and the successful retry make 2.
    QCOMPARE(ClassSystem::registers, 2);
  }

  void windowClassStaysRegisteredWhileTheSystemRefuses() {
    ClassSystem::Reset();
    winhost::WindowClassRegistration registration(ClassSystem::Register, ClassSystem::Unregister);
    registration.EnsureRegistered();
    ClassSystem::unregister_succeeds = false;  // a window of the class is still being destroyed
    registration.Unregister();
    // A refused release keeps the registered state; clearing it would turn the next Unregister
    // into a no-op and leave the class behind.
    QVERIFY(registration.registered());
    ClassSystem::unregister_succeeds = true;
    registration.Unregister();
    QVERIFY(!registration.registered());
    QCOMPARE(ClassSystem::unregisters, 2);
  }

  // S_FALSE is a success code that still needs its own balancing release, so it expects 1 like
  // S_OK. The failure codes have the top bit set and become negative as int, and they must expect
  // 0.
  void comIsReleasedOnlyAfterASuccessfulStart_data() {
    QTest::addColumn<int>("initializeResult");
    QTest::addColumn<int>("releases");
    QTest::newRow("S_OK") << 0 << 1;
    QTest::newRow("S_FALSE: already initialised on this thread") << 1 << 1;
    QTest::newRow("RPC_E_CHANGED_MODE") << int(0x80010106u) << 0;
    QTest::newRow("E_OUTOFMEMORY") << int(0x8007000Eu) << 0;
  }
  void comIsReleasedOnlyAfterASuccessfulStart() {
    QFETCH(int, initializeResult);
    QFETCH(int, releases);
    g_uninitialized = 0;
    {
      winhost::ComApartmentGuard guard(initializeResult, CountUninitialize);
      guard.Release();  // the host releases before returning; the guard must not release twice
    }
    QCOMPARE(g_uninitialized, releases);
    {
      winhost::ComApartmentGuard guard(initializeResult, CountUninitialize);  // an early return
    }
    // The counter is not reset between the two guards, so this total covers both: 1 + 1 after a
    // successful start, 0 + 0 after a failed one.
    QCOMPARE(g_uninitialized, 2 * releases);
  }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not a header.
WF_REGISTER_TEST(WindowsHostRulesTest)
#include "windows_host_rules_tests.moc"
