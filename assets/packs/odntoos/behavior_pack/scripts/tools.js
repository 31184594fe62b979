// What each tool of the pack breaks beyond the block that was mined. The block lists are the
// tools' "minecraft:digger" speeds in items/*.json (tools/addons/tools.test.mjs holds them equal).

const rock = [
    "stone", "cobblestone", "mossy_cobblestone", "granite", "diorite", "andesite", "deepslate",
    "cobbled_deepslate", "tuff", "calcite", "dripstone_block", "netherrack", "blackstone", "basalt",
    "end_stone", "sandstone", "red_sandstone",
];
const soil = [
    "dirt", "coarse_dirt", "grass_block", "podzol", "mycelium", "dirt_with_roots", "sand",
    "red_sand", "gravel", "clay", "mud", "soul_sand", "soul_soil",
];
const logs = [
    "oak_log", "spruce_log", "birch_log", "jungle_log", "acacia_log", "dark_oak_log", "mangrove_log",
    "cherry_log", "crimson_stem", "warped_stem",
];

/** @param {string[]} names */
const ids = (names) => new Set(names.map((n) => "minecraft:" + n));

/**
 * @typedef {object} Tool
 * @property {"area" | "tree"} reach  "area": the 3×3 square around the mined block, across the
 *     player's line of sight; "tree": every log of the same kind joined to it, from its level up.
 * @property {Set<string>} blocks  the block types the tool breaks together
 */

/** @type {Map<string, Tool>} */
export const tools = new Map([
    ["modshelf:hammer", { reach: "area", blocks: ids(rock) }],
    ["modshelf:excavator", { reach: "area", blocks: ids(soil) }],
    ["modshelf:lumber_axe", { reach: "tree", blocks: ids(logs) }],
]);

// A tree larger than this is felled in part, so a log wall is never taken down whole.
export const maxTreeLogs = 64;
