// Checks the add-on packs with the tools installed beside this file (npm ci):
//
//   node check.mjs validate PACK_FOLDER     the game's validator, offline, over one unpacked pack
//   node check.mjs typecheck PACK_FOLDER... the packs' scripts against the pinned Script API types
//
// Exit 0 when clean; 1 with every finding on its own line (pack, file, message); 2 when the
// check itself cannot run.

import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const modules = process.env.MODSHELF_ADDON_MODULES ?? join(here, "node_modules");

function fail(message) {
    console.error(`addons: ${message}`);
    process.exit(2);
}

function need(path, what) {
    if (!existsSync(path)) fail(`${what} not found at ${path}; run npm ci in the tools folder first`);
    return path;
}

// Offline the validator has no list of the game's own items, so each vanilla ingredient of a
// recipe comes back as "not found in this pack". Such a finding is checked against the item
// catalogue the validator ships instead: an id the game knows passes, a misspelt one still fails.
function vanilla_items() {
    const catalogue = need(join(modules, "@minecraft/creator-tools/data/recipe-item-catalog.json"), "item catalogue");
    return new Set(JSON.parse(readFileSync(catalogue, "utf8")).items.map((item) => item.id));
}

function validate(folder) {
    const cli = need(join(modules, "@minecraft/creator-tools/cli/index.mjs"), "the validator");
    if (!existsSync(join(folder, "manifest.json")) && !readdirSync(folder).some((d) => existsSync(join(folder, d, "manifest.json"))))
        fail(`${folder} holds no pack (no manifest.json)`);
    const pack = basename(folder);
    const out = mkdtempSync(join(tmpdir(), "modshelf-validate-"));
    const run = spawnSync(process.execPath, [cli, "validate", "--offline", "-i", folder, "--single", "-y", "--json", "-o", out], {
        encoding: "utf8",
        env: { ...process.env, NODE_OPTIONS: `--require ${join(here, "offline.cjs")}` },
        maxBuffer: 64 * 1024 * 1024,
    });
    rmSync(out, { recursive: true, force: true });
    const start = (run.stdout ?? "").search(/^\{/m);
    if (run.error || start < 0) fail(`the validator gave no report for ${pack}: ${run.error ?? run.stderr}`);
    const report = JSON.parse(run.stdout.slice(start));
    const known = vanilla_items();
    const findings = [];
    for (const project of report.projects ?? [])
        for (const item of project.items ?? []) {
            if (!["error", "warning", "recommendation", "internalProcessingError"].includes(item.type)) continue;
            const id = /to `(minecraft:[a-z0-9_]+)`$/.exec(typeof item.data === "string" ? item.data : "")?.[1];
            if (item.generatorId === "UNLINK" && item.message.startsWith("Link to item type") && known.has(id)) continue;
            const detail = item.data !== undefined ? ` (${typeof item.data === "string" ? item.data : JSON.stringify(item.data)})` : "";
            findings.push(`${pack}${item.path ?? ""}: ${item.type} ${item.generatorId}: ${item.message}${detail}`);
        }
    for (const line of findings) console.log(line);
    console.log(`${pack}: ${findings.length} findings (validator totals: ${report.errors} errors, ${report.warnings} warnings, ${report.recommendations} recommendations)`);
    return findings.length === 0;
}

function scripts_in(folder) {
    const found = [];
    const walk = (dir) => {
        for (const name of readdirSync(dir)) {
            const path = join(dir, name);
            if (statSync(path).isDirectory()) walk(path);
            else if (/\.(js|ts)$/.test(name) && relative(folder, path).split(/[\\/]/).includes("scripts")) found.push(path);
        }
    };
    walk(folder);
    return found;
}

function typecheck(folders) {
    const tsc = need(join(modules, "typescript/bin/tsc"), "TypeScript");
    need(join(modules, "@minecraft/server/index.d.ts"), "the Script API types");
    const files = folders.flatMap((f) => scripts_in(resolve(f)));
    if (files.length === 0) fail(`no scripts in ${folders.join(", ")}`);
    const work = mkdtempSync(join(tmpdir(), "modshelf-tsc-"));
    const config = {
        compilerOptions: {
            target: "es2022", module: "es2022", moduleResolution: "node", lib: ["es2022"], types: [],
            allowJs: true, checkJs: true, noEmit: true, strict: true, noImplicitAny: true,
            baseUrl: modules,
            paths: { "@minecraft/server": [join(modules, "@minecraft/server")], "@minecraft/common": [join(modules, "@minecraft/common")] },
        },
        files,
    };
    writeFileSync(join(work, "tsconfig.json"), JSON.stringify(config, null, 2));
    const run = spawnSync(process.execPath, [tsc, "-p", join(work, "tsconfig.json"), "--pretty", "false"], { encoding: "utf8" });
    rmSync(work, { recursive: true, force: true });
    process.stdout.write(run.stdout ?? "");
    process.stderr.write(run.stderr ?? "");
    console.log(`typecheck: ${files.length} scripts, ${run.status === 0 ? "no errors" : "errors above"}`);
    return run.status === 0;
}

const [command, ...args] = process.argv.slice(2);
if (command === "validate" && args.length === 1) process.exit(validate(resolve(args[0])) ? 0 : 1);
if (command === "typecheck" && args.length > 0) process.exit(typecheck(args) ? 0 : 1);
fail("usage: node check.mjs validate PACK_FOLDER | typecheck PACK_FOLDER...");
