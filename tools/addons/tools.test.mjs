// The Modern Tools script and its item files agree: each tool breaks together exactly the blocks
// its "minecraft:digger" speeds up, and every block is one the game has (the validator's catalogue).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

// MODSHELF_TOOLS_PACK: the pack's source folder; MODSHELF_ADDON_MODULES: the npm install.
const pack = process.env.MODSHELF_TOOLS_PACK;
const modules = process.env.MODSHELF_ADDON_MODULES;
assert.ok(pack && modules, "MODSHELF_TOOLS_PACK and MODSHELF_ADDON_MODULES must be set");
const { tools } = await import(pathToFileURL(join(pack, "behavior_pack/scripts/tools.js")).href);
const catalogue = JSON.parse(readFileSync(join(modules, "@minecraft/creator-tools/data/recipe-item-catalog.json"), "utf8"));
const known = new Set(catalogue.items.map((item) => item.id));

for (const [id, tool] of tools) {
    test(`${id} breaks what it digs`, () => {
        const file = join(pack, "behavior_pack/items", id.split(":")[1] + ".json");
        const item = JSON.parse(readFileSync(file, "utf8"))["minecraft:item"];
        assert.equal(item.description.identifier, id);
        const digs = item.components["minecraft:digger"].destroy_speeds.map((s) => s.block);
        assert.deepEqual([...tool.blocks].sort(), [...digs].sort());
        for (const block of tool.blocks) assert.ok(known.has(block), `${block} is not a block of the game`);
    });
}
