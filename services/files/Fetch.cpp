#include "services/files/Fetch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "services/files/HttpModule.h"

namespace services::files {
namespace {

constexpr std::size_t read_chunk = std::size_t(4) << 20;
constexpr std::size_t mapped_from = std::size_t(8) << 20;
constexpr std::size_t populate_chunk = std::size_t(16) << 20;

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

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// Why the file `st` describes cannot be read whole; "" when it can.
std::string refusal(const std::string& path, const struct stat& st, const FetchLimits& limits) {
    if (S_ISDIR(st.st_mode)) return cannot_read(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return "Cannot read \"" + path + "\": " + kind_of(st.st_mode) + ", not a regular file";
    if (std::uint64_t(st.st_size) > limits.max_body_bytes)
        return "Cannot read \"" + path + "\": " + std::to_string(st.st_size) + " bytes, over the limit of " +
               std::to_string(limits.max_body_bytes) + " bytes";
    return "";
}

enum class Mapping { Done, Stopped, Failed };

// A large file is mapped rather than copied: its bytes stay where the system keeps the file, and
// the delivery's write copies them once, as a copy of the file would. Its pages are read in here,
// on the worker, a piece at a time so that a release stops it; not later, on the main thread.
Mapping map_whole(int fd, std::size_t size, const std::function<bool()>& stop, platform::Bytes& into) {
    platform::Bytes view = platform::Bytes::map(fd, size);
    if (view.empty()) return Mapping::Failed;
    auto* base = const_cast<std::uint8_t*>(view.data());
    for (std::size_t at = 0; at < size; at += populate_chunk) {
        if (stop()) return Mapping::Stopped;
        if (::madvise(base + at, std::min(populate_chunk, size - at), MADV_POPULATE_READ) == 0) continue;
        if (errno != EINVAL) return Mapping::Failed;  // the file shrank meanwhile, or memory ran out
        ::madvise(base, size, MADV_WILLNEED);         // a system without populate: read ahead
        break;
    }
    into = std::move(view);
    return Mapping::Done;
}

FetchResult read_local(const std::string& path, const std::function<bool()>& stop, const FetchLimits& limits) {
    // Looked at before it is opened: opening a FIFO waits for a writer, opening a device may act.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failure(cannot_read(path, errno));
    if (auto why = refusal(path, st, limits); !why.empty()) return failure(why);
    // Without waiting, should it have been swapped for a FIFO since; checked again once open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(cannot_read(path, errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return failure(cannot_read(path, errno));
    if (auto why = refusal(path, st, limits); !why.empty()) return failure(why);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    FetchResult r;
    const std::string abandoned = "Request for \"" + path + "\" was abandoned";
    if (std::size_t(st.st_size) >= mapped_from) {
        switch (map_whole(fd, std::size_t(st.st_size), stop, r.bytes)) {
            case Mapping::Done:
                return r;
            case Mapping::Stopped:
                return failure(abandoned);
            case Mapping::Failed:
                break;  // read as any other file
        }
    }
    // The size is known up front: one allocation of exactly that size, read into in place (it is
    // not zero-filled first) and handed on without a copy. A file that grows meanwhile is read to
    // its end all the same, up to the limit.
    try {
        r.bytes.resize(std::size_t(st.st_size));
    } catch (const std::exception&) {
        return failure("Cannot read \"" + path + "\": not enough memory for " + std::to_string(st.st_size) + " bytes");
    }
    std::size_t got = 0;
    std::uint8_t probe[4096];
    for (;;) {
        if (stop()) return failure(abandoned);
        bool full = got == r.bytes.size();
        std::uint8_t* into = full ? probe : r.bytes.writable() + got;
        std::size_t want = full ? sizeof probe : std::min(read_chunk, r.bytes.size() - got);
        ssize_t n = ::read(fd, into, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(cannot_read(path, errno));
        }
        if (n == 0) break;
        if (full) {
            if (got + std::size_t(n) > limits.max_body_bytes)
                return failure("Cannot read \"" + path + "\": it grew over the limit of " +
                               std::to_string(limits.max_body_bytes) + " bytes");
            try {
                r.bytes.append(probe, std::size_t(n));
            } catch (const std::exception&) {
                return failure("Cannot read \"" + path + "\": not enough memory for what it grew to");
            }
        }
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

// Collects an HTTP body in the request's buffer; false where it cannot be held.
class BytesSink final : public BodySink {
public:
    explicit BytesSink(platform::Bytes& bytes) : bytes_(bytes) {}
    bool reserve(std::size_t size) override {
        return holds([&] { bytes_.reserve(size); });
    }
    bool append(const char* data, std::size_t size) override {
        return holds([&] { bytes_.append(data, size); });
    }
    void clear() override { bytes_.clear(); }

private:
    template <class Grow>
    static bool holds(Grow grow) {
        try {
            grow();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    platform::Bytes& bytes_;
};

FetchResult read_http(const std::string& url, const std::function<bool()>& stop, const FetchSettings& settings) {
    FetchResult r;
    BytesSink sink(r.bytes);
    HttpOutcome outcome;
    (settings.http ? *settings.http : HttpModule::shared()).fetch(url, settings.limits, stop, sink, outcome);
    r.network_error = outcome.network_error;
    r.http_error = outcome.http_error;
    r.error = std::move(outcome.error);
    if (r.network_error) r.bytes = platform::Bytes();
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

FetchLimits FetchLimits::defaults() {
    return {std::uint64_t(MODSHELF_FETCH_MAX_MIB) << 20, MODSHELF_FETCH_STALL_BYTES_A_SECOND,
            MODSHELF_FETCH_STALL_SECONDS, MODSHELF_FETCH_TOTAL_SECONDS};
}

FetchResult fetch(const std::string& location, const std::function<bool()>& stop, const FetchSettings& settings) {
    if (!location.empty() && location[0] == '/') return read_local(location, stop, settings.limits);
    if (starts_with_nocase(location, "file://")) {
        std::string path;
        try {
            path = file_url_path(location);
        } catch (const std::invalid_argument& e) {
            return failure(e.what());
        }
        return read_local(path, stop, settings.limits);
    }
    if (starts_with_nocase(location, "http://") || starts_with_nocase(location, "https://"))
        return read_http(location, stop, settings);
    return failure("Unsupported location \"" + location +
                   "\": expected an absolute path, a file:// URL or an http(s):// URL");
}

}  // namespace services::files
