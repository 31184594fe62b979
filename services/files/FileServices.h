#pragma once

// Host wiring for files: installs the request pool and the local file system into
// platform/ for the life of the process.

#include "platform/Poster.h"
#include "platform/TraceSink.h"

namespace services::files {

class RequestGate;

// Safe to call more than once; later calls change nothing. The requests and the writes are
// traced to `trace`, results are handed to the main thread through `post`, and session scripts
// control the requests with "requests …" (RequestGate::control).
void install_defaults(platform::TraceSink& trace, platform::Poster post);
// Uninstalls and destroys what install_defaults() made (the host calls it before it exits,
// so that no worker outlives the main queue).
void uninstall_defaults();
// Waits until every file request sent so far has its result posted to the main queue, but for no
// request longer than `seconds` after it was sent (false when one is still running then; true at
// once when nothing is installed). The headless host calls it at the start of each frame, which
// makes completions land on the next frame, while a slow transfer holds frames back only once.
bool wait_idle(double seconds);
// The installed pool's gate: the host's clock and the session's controls; null when none is
// installed.
RequestGate* request_gate();

}  // namespace services::files
