#include "services/files/Fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace services::files {
namespace {

constexpr std::size_t read_chunk = std::size_t(4) << 20;

bool starts_with_nocase(const std::string& text, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

FetchResult failure(std::string error) {
    FetchResult r;
    r.network_error = true;
    r.error = std::move(error);
    return r;
}

std::string cannot_read(const std::string& path, int err) {
    return "Cannot read \"" + path + "\": " + std::strerror(err);
}

FetchResult read_local(const std::string& path, const std::function<bool()>& stop) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(cannot_read(path, errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return failure(cannot_read(path, errno));
    if (S_ISDIR(st.st_mode)) return failure(cannot_read(path, EISDIR));
    if (!S_ISREG(st.st_mode)) return failure("Cannot read \"" + path + "\": not a regular file");

    FetchResult r;
    // The size is known up front: one allocation of exactly that size, read into in place (it is
    // not zero-filled first) and handed on without a copy. A file that grows meanwhile is read to
    // its end all the same.
    r.bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    std::uint8_t probe[4096];
    for (;;) {
        if (stop()) return failure("Request for \"" + path + "\" was abandoned");
        bool full = got == r.bytes.size();
        std::uint8_t* into = full ? probe : r.bytes.data() + got;
        std::size_t want = full ? sizeof probe : std::min(read_chunk, r.bytes.size() - got);
        ssize_t n = ::read(fd, into, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(cannot_read(path, errno));
        }
        if (n == 0) break;
        if (full) r.bytes.insert(r.bytes.end(), probe, probe + n);
        got += std::size_t(n);
    }
    r.bytes.resize(got);
    return r;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void curl_init_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const std::function<bool()>* stop;
    CURL* curl;
    platform::Bytes bytes;
    std::string status_line;
    bool sized = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (!t->sized) {
        t->sized = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            t->bytes.reserve(std::size_t(length));
    }
    t->bytes.insert(t->bytes.end(), data, data + n);
    return n;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // Each response of a redirect chain starts with its status line; the last one counts.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        t->status_line = line;
        t->bytes.clear();
        t->sized = false;
    }
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (*t->stop)() ? 1 : 0;
}

FetchResult read_http(const std::string& url, const std::function<bool()>& stop) {
    curl_init_once();
    CURL* curl = curl_easy_init();
    if (!curl) return failure("Cannot start a transfer for " + url);
    struct Cleanup {
        CURL* curl;
        ~Cleanup() { curl_easy_cleanup(curl); }
    } cleanup{curl};

    Transfer t{&stop, curl, {}, {}, false};
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Only web transfers, also after a redirect: a server must not steer us to local files.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ModShelf/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        if (code == CURLE_ABORTED_BY_CALLBACK) return failure("Request for " + url + " was abandoned");
        return failure(error_buffer[0] ? std::string(error_buffer) : std::string(curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    FetchResult r;
    r.bytes = std::move(t.bytes);
    if (status >= 400) {
        r.http_error = true;
        r.error = t.status_line.empty() ? "HTTP " + std::to_string(status) : t.status_line;
    }
    return r;
}

}  // namespace

std::string file_url_path(const std::string& url) {
    if (!starts_with_nocase(url, "file://")) throw std::invalid_argument("not a file:// URL: " + url);
    std::string rest = url.substr(7);
    std::size_t slash = rest.find('/');
    std::string host = slash == std::string::npos ? rest : rest.substr(0, slash);
    if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0)
        throw std::invalid_argument("file URL names another host (\"" + host + "\"): " + url);
    if (slash == std::string::npos) throw std::invalid_argument("file URL has no path: " + url);
    std::string encoded = rest.substr(slash);
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        int hi = i + 2 < encoded.size() ? hex_value(encoded[i + 1]) : -1;
        int lo = i + 2 < encoded.size() ? hex_value(encoded[i + 2]) : -1;
        if (hi < 0 || lo < 0) throw std::invalid_argument("file URL has a bad %-escape: " + url);
        char c = char(hi * 16 + lo);
        if (c == '\0') throw std::invalid_argument("file URL contains %00: " + url);
        path += c;
        i += 2;
    }
    return path;
}

FetchResult fetch(const std::string& location, const std::function<bool()>& stop) {
    if (!location.empty() && location[0] == '/') return read_local(location, stop);
    if (starts_with_nocase(location, "file://")) {
        std::string path;
        try {
            path = file_url_path(location);
        } catch (const std::invalid_argument& e) {
            return failure(e.what());
        }
        return read_local(path, stop);
    }
    if (starts_with_nocase(location, "http://") || starts_with_nocase(location, "https://"))
        return read_http(location, stop);
    return failure("Unsupported location \"" + location +
                   "\": expected an absolute path, a file:// URL or an http(s):// URL");
}

}  // namespace services::files
