#include "hosts/headless/SessionClock.h"

#include <cctype>
#include <charconv>
#include <string>

namespace hosts::headless {

void SessionClock::set_fps(int fps) {
    lead_ = lead_ * fps / fps_;
    fps_ = fps;
}

long long SessionClock::advance(long long nanoseconds) {
    // Nanoseconds times frames a second are nanoframes.
    const long long need = nanoseconds * fps_ - lead_;
    if (need <= 0) {
        lead_ = -need;
        return 0;
    }
    const long long frames = (need + frame - 1) / frame;
    lead_ = frames * frame - need;
    return frames;
}

long long nanoseconds_of(std::string_view text) {
    // The digits without the point, and where the point falls among them (after `point` digits).
    std::string digits;
    long long point = 0;
    bool seen_point = false;
    std::size_t i = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            seen_point = true;
            continue;
        }
        digits += text[i];
        if (!seen_point) ++point;
    }
    if (digits.find_first_not_of('0') == std::string::npos) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const char* begin = text.data() + i + 1;
        if (begin < text.data() + text.size() && *begin == '+') ++begin;
        long long exponent = 0;
        std::from_chars(begin, text.data() + text.size(), exponent);
        point += exponent;
    }
    // Whole nanoseconds are the digits up to nine places after the point; the next one rounds.
    const long long whole = point + 9;
    const long long count = (long long)digits.size();
    long long ns = 0;
    for (long long k = 0; k < whole; ++k) ns = ns * 10 + (k < count ? digits[std::size_t(k)] - '0' : 0);
    if (whole >= 0 && whole < count && digits[std::size_t(whole)] >= '5') ++ns;
    return ns == 0 ? 1 : ns;
}

}  // namespace hosts::headless
