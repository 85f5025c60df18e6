// What every test that links the framework gets on top of its own data folder:
// - trusted time never reaches a time server: before every test it resolves no host, whatever server the
//   content names (a test that wants answers installs its own resolver, a local responder on 127.0.0.1);
// - the type registrations a test makes (interfaces, modules, debug options) are undone after it, so a
//   test passes the same when it runs again in the same process.
#include <gtest/gtest.h>

#include <memory>

#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "src/util/ReflectionUtilities.h"

namespace {

class FrameworkIsolation : public ::testing::EmptyTestEventListener {
public:
    FrameworkIsolation() { GoOffline(); }
    void OnTestStart(const ::testing::TestInfo&) override {
        GoOffline();
        registrations = ReflectionUtilities::SaveRegistrations();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ReflectionUtilities::RestoreRegistrations(registrations);
        registrations.reset();
    }

private:
    static void GoOffline() { UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>()); }

    std::shared_ptr<const ReflectionUtilities::Registrations> registrations;
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FrameworkIsolation());
    return true;
}();

}  // namespace
