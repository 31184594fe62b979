// The HTTP client module: http(s) transfers through libcurl, held to the request limits.

#include <curl/curl.h>
#include <strings.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "services/files/HttpTransfer.h"

namespace services::files {
namespace {

using Clock = std::chrono::steady_clock;

// Transfers may begin on several threads at once; call_once lets one of them do the global set-up
// and holds the others back until it has finished.
void curl_init_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What run() and the three curl callbacks share for one transfer. It holds references to the
// arguments of run(), so it must not outlive that call. The callbacks run inside curl_easy_perform
// on the same thread, so no lock is needed. The flags keep the reason a callback stopped the
// transfer, which curl's own result code does not tell.
struct Transfer {
    Transfer(const FetchLimits& l, const std::function<bool()>& s, BodySink& b, CURL* c)
        : limits(l), stop(s), body(b), curl(c) {}
    const FetchLimits& limits;
    const std::function<bool()>& stop;
    BodySink& body;
    CURL* curl;
    std::string status_line;
    std::string advertised;  // the Content-Length of the last response, as it stands
    // Body bytes of the current response already appended to `body`; at most max_body_bytes.
    std::uint64_t received = 0;
    bool sized = false;
    bool over_limit = false;
    bool out_of_memory = false;
    bool stalled = false;
    bool overtime = false;
    bool abandoned = false;
    Clock::time_point begin = Clock::now();
    // Start of the current stall window; window_received is curl's byte count at that moment.
    Clock::time_point window_begin = begin;
    std::uint64_t window_received = 0;
};

// Returning fewer bytes than were offered makes curl end the transfer with a write error, so each
// refusal sets its flag first for run() to report.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // `received` never passes the limit, so the subtraction cannot wrap, while received + n might.
    // With a limit of 100 and 90 received, 10 more bytes pass and 11 are refused.
    if (n > t->limits.max_body_bytes - t->received) {
        t->over_limit = true;
        return 0;
    }
    if (!t->sized) {
        // One allocation of the advertised size (never more than the limit, which curl checks
        // before the body begins) saves the regrowth copies of a large body.
        t->sized = true;
        // Stays at -1 when the reply gives no length; nothing is reserved then and the body grows
        // through append() alone.
        curl_off_t length = -1;
        if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            std::uint64_t(length) <= t->limits.max_body_bytes && !t->body.reserve(std::size_t(length))) {
            t->out_of_memory = true;
            return 0;
        }
    }
    if (!t->body.append(data, n)) {
        t->out_of_memory = true;
        return 0;
    }
    t->received += n;
    return n;
}

// curl passes one header line a call, without a terminating zero, so both tests check the length
// before they compare.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (n >= 5 && std::char_traits<char>::compare(data, "HTTP/", 5) == 0) {
        // Each response of a redirect chain starts with its status line; the last one counts.
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        t->status_line = std::move(line);
        // What an earlier response left behind is dropped, so the length, the count and the body
        // describe one response again.
        t->advertised.clear();
        t->body.clear();
        t->received = 0;
        t->sized = false;
    } else if (n > 15 && strncasecmp(data, "Content-Length:", 15) == 0) {
        // "Content-Length: 1234\r\n" leaves " 1234\r\n" here; begin is 1 and end is 4, which gives
        // "1234".
        std::string value(data + 15, n - 15);
        std::size_t begin = value.find_first_not_of(" \t");
        std::size_t end = value.find_last_not_of(" \t\r\n");
        t->advertised = begin == std::string::npos ? "" : value.substr(begin, end - begin + 1);
    }
    return n;
}

// Called about once a second even while nothing arrives: the place to cut a transfer that was
// abandoned, has stalled or has run too long.
int on_progress(void* user, curl_off_t, curl_off_t now_received, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Any nonzero return makes curl end the transfer. Abandonment is tested first, so it wins when
    // a time limit has passed as well.
    if (t->stop()) {
        t->abandoned = true;
        return 1;
    }
    auto now = Clock::now();
    if (std::chrono::duration<double>(now - t->begin).count() >= t->limits.total_seconds) {
        t->overtime = true;
        return 1;
    }
    // Windows follow one another and do not slide. With 100 bytes a second and 10 s, each must
    // bring at least 1000 bytes. Data that stops early in a good window is noticed only at the end
    // of the next one, so a stall can last almost two windows.
    double window = std::chrono::duration<double>(now - t->window_begin).count();
    if (window >= t->limits.stall_seconds) {
        auto got = std::uint64_t(now_received) - t->window_received;
        if (double(got) < double(t->limits.stall_bytes_a_second) * t->limits.stall_seconds) {
            t->stalled = true;
            return 1;
        }
        t->window_begin = now;
        t->window_received = std::uint64_t(now_received);
    }
    return 0;
}

// to_string writes six decimals: 30 becomes "30.000000", then "30.", then "30", and 2.5 ends as
// "2.5". The point stops the trimming before the zeros of the whole part.
std::string seconds_text(double s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// For transfers that brought no complete reply; a complete reply with a bad status sets http_error
// instead.
void fail(HttpOutcome& out, std::string error) {
    out.network_error = true;
    out.error = std::move(error);
}

void run(const std::string& url, const FetchLimits& limits, const std::function<bool()>& stop, BodySink& body,
         HttpOutcome& out) {
    curl_init_once();
    CURL* curl = curl_easy_init();
    if (!curl) return fail(out, "Cannot start a transfer for " + url);
    // Frees the handle on every way out, the early returns and exceptions included.
    struct Cleanup {
        CURL* curl;
        ~Cleanup() { curl_easy_cleanup(curl); }
    } cleanup{curl};

    Transfer t(limits, stop, body, curl);
    // Zeroed, so an empty first byte later means that curl wrote no message of its own.
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
    // Keeps curl from using signals for its timeouts, which would not work with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Only web transfers, also after a redirect: a server must not steer us to local files.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Bounds the connection phase by itself, so an unreachable host need not use up the whole time
    // limit.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A body that says it is over the limit is refused before any of it arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.max_body_bytes));
    // The progress callback enforces the overall limit; this is its backstop.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.total_seconds * 1000) + 5000L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ModShelf/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // curl leaves the progress callback uncalled unless this is 0, and the checks for abandonment,
    // stalling and total time would then not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(curl);
    const std::string what = "Cannot download \"" + url + "\": ";
    const std::string limit = std::to_string(limits.max_body_bytes);
    // curl's own refusal from the declared length; the size is quoted from the header that
    // on_header kept.
    if (code == CURLE_FILESIZE_EXCEEDED)
        return fail(out, what + "the reply is " + (t.advertised.empty() ? "" : t.advertised + " bytes, ") +
                             "over the limit of " + limit + " bytes");
    // The flags come before the general test of `code`: for a transfer stopped by a callback,
    // curl's text would say only that the callback gave up.
    if (t.over_limit) return fail(out, what + "the reply is over the limit of " + limit + " bytes");
    if (t.out_of_memory)
        return fail(out, what + "not enough memory for the reply (" + std::to_string(t.received) + " bytes held)");
    if (t.abandoned) return fail(out, "Request for " + url + " was abandoned");
    if (t.stalled)
        return fail(out, what + "fewer than " + std::to_string(limits.stall_bytes_a_second) + " bytes a second over " +
                             seconds_text(limits.stall_seconds) + " s");
    if (t.overtime) return fail(out, what + "not done after " + seconds_text(limits.total_seconds) + " s");
    // The client refuses a header line it cannot hold and calls that running out of memory.
    if (code == CURLE_OUT_OF_MEMORY && t.received == 0) return fail(out, what + "a header of the reply is too large");
    if (code != CURLE_OK)
        return fail(out, error_buffer[0] ? std::string(error_buffer) : std::string(curl_easy_strerror(code)));

    // An error status such as 404 still counts as a completed transfer for curl, so the status
    // needs its own test. The body received with it stays in `body`.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status < 300) return;
    out.http_error = true;
    out.error = t.status_line.empty() ? "HTTP " + std::to_string(status) : t.status_line;
    if (status >= 300 && status < 400) out.error += " (no redirect to follow)";
}

}  // namespace
}  // namespace services::files

// Exceptions must end here, since one leaving a noexcept function terminates the process. Callers
// judge by `outcome`: after a failure `body` may still hold part of a reply.
extern "C" void modshelf_http_fetch(const std::string& url, const services::files::FetchLimits& limits,
                                    const std::function<bool()>& stop, services::files::BodySink& body,
                                    services::files::HttpOutcome& outcome) noexcept {
    try {
        services::files::run(url, limits, stop, body, outcome);
    } catch (const std::exception& e) {
        outcome.network_error = true;
        outcome.error = std::string("Cannot download \"") + url + "\": " + e.what();
    } catch (...) {
        outcome.network_error = true;
        outcome.error = "Cannot download \"" + url + "\"";
    }
}
