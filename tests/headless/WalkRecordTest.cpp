// The monkey's records kept in files: steps read back as they were added, and a trace compared
// with the one written before, parting where they first differ.

#include <gtest/gtest.h>

#include "hosts/common/TempFolder.h"
#include "hosts/headless/monkey/WalkRecord.h"

namespace {

using hosts::headless::monkey::Step;
using hosts::headless::monkey::StepRecord;
using hosts::headless::monkey::TraceRecord;

TEST(WalkRecord, StepsReadBackAsTheyWereAdded) {
    hosts::common::TempFolder scratch("walk-record");
    StepRecord record(scratch.path() + "/steps.txt");
    // The steps include one without lines and one whose path holds a space inside quotes, so both
    // must survive the file's format.
    const std::vector<Step> steps = {{"setting", {"language Arabic"}},
                                     {"press", {"press /Main/Panels/s2/List/Mod1", "advance 0.5"}},
                                     {"tap", {}},
                                     {"drag", {"drag \"/Main/A B\" 0 -40", "frames 1"}}};
    for (const auto& s : steps) record.add(s);
    EXPECT_EQ(record.size(), 4u);
    EXPECT_EQ(record.read(), steps);
}

struct Parting {
    std::vector<std::string> first, second;
    std::size_t line;  // 0: none
    // The differing line of each run in quotes, or the end for the run that had no more lines.
    std::string seen, unseen;
};

TEST(WalkRecord, ATraceComparedWithTheOneBeforePartsWhereTheyFirstDiffer) {
    hosts::common::TempFolder scratch("walk-record");
    const std::string file = scratch.path() + "/trace.txt";
    for (const Parting& c :
         {Parting{{"a", "b"}, {"a", "b"}, 0, "", ""}, Parting{{"a", "b", "c"}, {"a", "x", "c"}, 2, "\"b\"", "\"x\""},
          Parting{{"a", "b"}, {"a"}, 2, "\"b\"", "the end"}, Parting{{"a"}, {"a", "b"}, 2, "the end", "\"b\""}}) {
        {
            // The inner scope destroys the writing record before the same file is opened again,
            // this time to be compared with.
            TraceRecord written(file, false);
            for (const auto& line : c.first) written.line(line);
        }
        TraceRecord compared(file, true);
        for (const auto& line : c.second) compared.line(line);
        compared.finish();
        EXPECT_EQ(compared.lines(), c.second.size());
        if (c.line == 0) {
            EXPECT_FALSE(compared.parting()) << c.second.size();
            continue;
        }
        ASSERT_TRUE(compared.parting()) << c.line;
        EXPECT_EQ(compared.parting()->line, c.line);
        EXPECT_EQ(compared.parting()->first, c.seen);
        EXPECT_EQ(compared.parting()->second, c.unseen);
    }
}

}  // namespace
