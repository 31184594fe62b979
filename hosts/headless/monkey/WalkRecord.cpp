/*
 * Streams a walk's steps and trace to files, holding little more than counters and the first
 * difference in memory. Steps are written one per line and parsed back on request. A trace record
 * either writes its file or reads it alongside the new lines; the writing record does not flush,
 * so it must be destroyed before a comparing one reads the file.
 */
#include "hosts/headless/monkey/WalkRecord.h"

#include <fmt/format.h>

#include <stdexcept>

namespace hosts::headless::monkey {

namespace {

// A step is one line of the file: its kind, then its session lines, each after a unit separator
// (session lines hold no control characters).
constexpr char separator = '\x1f';

std::string quoted(const std::string& line) { return fmt::format("\"{}\"", line); }

}  // namespace

StepRecord::StepRecord(std::string file) : file_(std::move(file)), out_(file_, std::ios::trunc) {
    if (!out_) throw std::runtime_error("the monkey cannot write its steps to " + file_);
}

void StepRecord::add(const Step& step) {
    out_ << step.kind;
    for (const auto& line : step.lines) out_ << separator << line;
    out_ << '\n';
    ++count_;
}

std::vector<Step> StepRecord::read() const {
    // The file is read through a second stream, which would miss lines still in the write buffer.
    out_.flush();
    std::ifstream in(file_);
    std::vector<Step> steps;
    for (std::string text; std::getline(in, text);) {
        Step step;
        std::size_t at = text.find(separator);
        step.kind = text.substr(0, at);
        while (at != std::string::npos) {
            const std::size_t next = text.find(separator, at + 1);
            // With a kind of three letters and the lines a and b, the separators are at 3 and 5:
            // the first pass takes one character from 4, the second takes the rest from 6.
            step.lines.push_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        steps.push_back(std::move(step));
    }
    // A failed write, or a line break inside a step, shows up here as a wrong count.
    if (steps.size() != count_)
        throw std::runtime_error(
            fmt::format("the monkey read {} of its {} steps back from {}", steps.size(), count_, file_));
    return steps;
}

TraceRecord::TraceRecord(const std::string& file, bool compare) : compare_(compare) {
    if (compare)
        in_.open(file);
    else
        out_.open(file, std::ios::trunc);
    if (compare ? !in_ : !out_) throw std::runtime_error("the monkey cannot keep its trace in " + file);
}

void TraceRecord::line(const std::string& text) {
    ++lines_;
    if (!compare_) {
        out_ << text << '\n';
        return;
    }
    // Later lines are still counted, but after one difference the two files no longer line up.
    if (parting_) return;
    std::string first;
    if (!std::getline(in_, first))
        parting_ = TraceParting{lines_, "the end", quoted(text)};
    else if (first != text)
        parting_ = TraceParting{lines_, quoted(first), quoted(text)};
}

void TraceRecord::finish() {
    if (!compare_ || parting_) return;
    if (std::string first; std::getline(in_, first)) parting_ = TraceParting{lines_ + 1, quoted(first), "the end"};
}

}  // namespace hosts::headless::monkey
