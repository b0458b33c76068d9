// The event trace of a long run stays bounded.
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <string>

using engine::Trace;

namespace {

// A long run (thousands of whole dishes, a monkey of a million events) must
// not keep every event: the newest are kept, in order, and the count of all
// goes on.
TEST(TraceTest, ALongRunKeepsOnlyTheNewestEvents) {
    Trace trace;
    int printed = 0;
    trace.setListener([&](const engine::TraceEvent&) { ++printed; });
    for (int i = 0; i < 100000; ++i) {
        trace.record(i / 60.0, "sound", std::to_string(i));
    }
    EXPECT_EQ(printed, 100000);  // --trace still prints every one
    ASSERT_FALSE(trace.events().empty());
    EXPECT_LE(trace.events().size(), 10000u);
    EXPECT_EQ(trace.events().back().text, "99999");
    const auto& e = trace.events();
    for (std::size_t i = 1; i < e.size(); ++i) {
        ASSERT_EQ(std::stoi(e[i].text), std::stoi(e[i - 1].text) + 1);
    }
}

}  // namespace
