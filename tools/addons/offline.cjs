// Preloaded into the validator (node --require) so that it runs offline: every outgoing
// connection that is not to this machine fails at once, before any name lookup. A closed
// network that drops packets would otherwise stall each attempt until it timed out.
"use strict";

const dns = require("node:dns");
const net = require("node:net");

const local = new Set(["localhost", "127.0.0.1", "::1"]);

function refusal(host, port) {
    if (process.env.MODSHELF_OFFLINE_LOG) process.stderr.write(`offline: refused ${host}${port ? ":" + port : ""}\n`);
    return Object.assign(new Error(`offline: no network for ${host}`), { code: "ENETUNREACH", hostname: host });
}

const lookup = dns.lookup;
dns.lookup = function (host, ...rest) {
    if (local.has(host)) return lookup.call(this, host, ...rest);
    const callback = rest[rest.length - 1];
    process.nextTick(() => callback(refusal(host)));
    return {};
};
const lookupPromise = dns.promises.lookup;
dns.promises.lookup = (host, ...rest) =>
    local.has(host) ? lookupPromise(host, ...rest) : Promise.reject(refusal(host));

const connect = net.Socket.prototype.connect;
net.Socket.prototype.connect = function (...args) {
    // net.connect() hands over its arguments already normalised, as [options, callback].
    const first = Array.isArray(args[0]) ? args[0][0] : args[0];
    const options = typeof first === "object" && first !== null ? first : null;
    const host = options ? options.host : typeof args[1] === "string" ? args[1] : "localhost";
    const ipc = options ? options.path !== undefined : typeof first === "string" && Number.isNaN(Number(first));
    if (!ipc && host !== undefined && !local.has(host)) {
        const error = refusal(host, options ? options.port : first);
        process.nextTick(() => this.destroy(error));
        return this;
    }
    return connect.apply(this, args);
};
