#pragma once

// What a walk did, kept in files of the run's scratch folder rather than in memory, so that a
// long walk's record does not grow the heap the memory check measures: its steps (read back to
// shrink a failing walk), and its trace, which the walk without screenshots is compared with line
// by line as it comes.

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/monkey/Step.h"

namespace hosts::headless::monkey {

class StepRecord {
public:
    explicit StepRecord(std::string file);
    void add(const Step& step);
    std::size_t size() const { return count_; }
    // Every step added, in order.
    std::vector<Step> read() const;

private:
    std::string file_;
    mutable std::ofstream out_;
    std::size_t count_ = 0;
};

// Where two traces part: the line's number (from 1) and each trace's line there, quoted, or
// "the end".
struct TraceParting {
    std::size_t line = 0;
    std::string first, second;
};

class TraceRecord {
public:
    // Writes the trace to `file`, or, with `compare`, reads the trace written there before and
    // compares each line with it.
    TraceRecord(const std::string& file, bool compare);
    void line(const std::string& text);
    // The comparing record is at its end: a line of the first trace left over parts them.
    void finish();
    std::size_t lines() const { return lines_; }
    const std::optional<TraceParting>& parting() const { return parting_; }

private:
    std::ofstream out_;
    std::ifstream in_;
    bool compare_;
    std::size_t lines_ = 0;
    std::optional<TraceParting> parting_;
};

}  // namespace hosts::headless::monkey
