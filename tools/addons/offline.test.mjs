// The validator's network guard (offline.cjs, preloaded): every way out is refused at once with
// the guard's own error, before any name lookup or connection attempt leaves the machine.
import assert from "node:assert/strict";
import dns from "node:dns";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import { test } from "node:test";

const nowhere = "validator-stays-offline.invalid";

const refused = (error) => {
    assert.match(String(error?.cause?.message ?? error?.message), /^offline: no network for /);
    return true;
};

test("fetch is refused", async () => {
    await assert.rejects(fetch(`https://${nowhere}/version.json`), refused);
});

test("http and https requests are refused", async () => {
    for (const client of [http, https])
        await new Promise((resolve, reject) => {
            client.get(`${client === http ? "http" : "https"}://${nowhere}/`, () => reject(new Error("answered")))
                .on("error", (e) => (refused(e), resolve()));
        });
});

test("name lookups are refused", async () => {
    await assert.rejects(dns.promises.lookup(nowhere), refused);
    await new Promise((resolve) => dns.lookup(nowhere, (e) => (refused(e), resolve())));
});

test("a socket to an address off this machine is refused", async () => {
    await new Promise((resolve) => net.connect(9, "127.0.0.2").on("error", (e) => (refused(e), resolve())));
});

test("this machine stays reachable", async () => {
    const server = net.createServer((s) => s.end("ok")).listen(0, "127.0.0.1");
    await new Promise((r) => server.once("listening", r));
    const reply = await new Promise((resolve, reject) => {
        const s = net.connect(server.address().port, "127.0.0.1");
        s.on("data", (d) => resolve(String(d))).on("error", reject);
    });
    server.close();
    assert.equal(reply, "ok");
});
