// Tests that link the framework never reach a time server: before every test, trusted time resolves no
// host, whatever server the content names. A test that wants answers installs its own resolver (a local
// responder on 127.0.0.1).
#include <gtest/gtest.h>

#include <memory>

#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"

namespace {

class OfflineTime : public ::testing::EmptyTestEventListener {
public:
    OfflineTime() { Install(); }
    void OnTestStart(const ::testing::TestInfo&) override { Install(); }

private:
    static void Install() { UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>()); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new OfflineTime());
    return true;
}();

}  // namespace
