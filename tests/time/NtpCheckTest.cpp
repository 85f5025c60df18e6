/*
 * Runs the command-line check in-process by handing RunNtpCheck string streams, then inspects its
 * exit code and both outputs. The code tells the outcomes apart: 0 for an answer, 1 for a failed
 * query, 2 for an unusable argument. Queries go to a loopback NtpResponder, so the printed time is
 * known beforehand.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/ManualClockSource.h"
#include "src/time/NtpCheck.h"
#include "tests/time/NtpResponder.h"

namespace {

struct CheckRun {
    int code;
    std::string out;
    std::string err;
};

CheckRun RunCheck(const std::string& arg) {
    std::ostringstream out, err;
    const int code = RunNtpCheck(arg, out, err);
    return {code, out.str(), err.str()};
}

TEST(NtpCheck, PrintsServerTimeOffsetAndStatus) {
    // The device clock reads exactly 2024-01-01; the server says half a second later.
    engine::ManualClockSource device(engine::DateTime(2024, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    // Has to be in place before RunCheck, since the offset is measured against the installed clock
    // source.
    engine::ScopedClockSource useDevice(device);
    NtpResponder server;
    const CheckRun run = RunCheck("127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(run.code, 0) << run.err;
    // Searching for a prefix leaves room for the further digits that half of the exchange time
    // adds after the .5.
    EXPECT_NE(run.out.find("server time: 2024-01-01T00:00:00.5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("offset: +0.5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("status: Success"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(NtpCheck, AFailedQuerySaysWhyAndReturnsNonZero) {
    NtpResponder server({Behaviour::Stratum0});
    const CheckRun run = RunCheck("127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(run.code, 1);
    // The status goes to the normal output and the reason to the error output, so both streams are
    // checked.
    EXPECT_NE(run.out.find("status: Failed"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("kiss-o'-death"), std::string::npos) << run.err;
    EXPECT_EQ(server.RequestCount(), 1u);  // one attempt only
}

TEST(NtpCheck, RejectsArgumentsThatAreNotHostAndPort) {
    // 65536 is one above the largest 16-bit port. "::1" and "a:b:c" hold more than one colon, so
    // they do not split into one host and one port.
    for (const char* arg : {"", ":123", "host:", "host:0", "host:65536", "host:12x", "::1", "a:b:c"}) {
        const CheckRun run = RunCheck(arg);
        EXPECT_EQ(run.code, 2) << arg;
        EXPECT_NE(run.err.find("HOST:PORT"), std::string::npos) << arg;
        // Nothing may be printed as a result when the argument is refused.
        EXPECT_EQ(run.out, "") << arg;
    }
}

}  // namespace
