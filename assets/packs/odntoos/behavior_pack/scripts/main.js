// Modern Tools: the hammer and the excavator break a 3×3 square, the lumber axe fells the
// trunk. Each block broken costs the tool one point of durability, as a vanilla tool's would.
// Sneaking while mining breaks a single block.

import {
    EntityEquippableComponent,
    EquipmentSlot,
    GameMode,
    ItemDurabilityComponent,
    ItemEnchantableComponent,
    world,
} from "@minecraft/server";
import { maxTreeLogs, tools } from "./tools.js";

/** @typedef {import("@minecraft/server").Vector3} Vector3 */
/** @typedef {import("@minecraft/server").Dimension} Dimension */
/** @typedef {import("@minecraft/server").Player} Player */
/** @typedef {import("@minecraft/server").ItemStack} ItemStack */

/**
 * The eight neighbours of `origin` in the plane that faces the player: looking mostly up or
 * down gives a horizontal square, otherwise a vertical one across the line of sight.
 * @param {Vector3} origin
 * @param {Vector3} view
 * @returns {Vector3[]}
 */
function square_around(origin, view) {
    const ax = Math.abs(view.x), ay = Math.abs(view.y), az = Math.abs(view.z);
    /** @type {Vector3[]} */
    const out = [];
    for (let a = -1; a <= 1; ++a)
        for (let b = -1; b <= 1; ++b) {
            if (a === 0 && b === 0) continue;
            if (ay >= ax && ay >= az) out.push({ x: origin.x + a, y: origin.y, z: origin.z + b });
            else if (ax >= az) out.push({ x: origin.x, y: origin.y + a, z: origin.z + b });
            else out.push({ x: origin.x + a, y: origin.y + b, z: origin.z });
        }
    return out;
}

/**
 * Logs of `type` joined to `origin` (faces, edges and corners), none below it, breadth first.
 * @param {Dimension} dimension
 * @param {Vector3} origin
 * @param {string} type
 * @returns {Vector3[]}
 */
function trunk_from(dimension, origin, type) {
    const key = (/** @type {Vector3} */ p) => `${p.x},${p.y},${p.z}`;
    const seen = new Set([key(origin)]);
    /** @type {Vector3[]} */
    const found = [];
    const queue = [origin];
    while (queue.length > 0 && found.length < maxTreeLogs) {
        const at = /** @type {Vector3} */ (queue.shift());
        for (let dx = -1; dx <= 1; ++dx)
            for (let dy = 0; dy <= 1; ++dy)
                for (let dz = -1; dz <= 1; ++dz) {
                    const p = { x: at.x + dx, y: at.y + dy, z: at.z + dz };
                    if (seen.has(key(p)) || found.length >= maxTreeLogs) continue;
                    seen.add(key(p));
                    if (dimension.getBlock(p)?.typeId !== type) continue;
                    found.push(p);
                    queue.push(p);
                }
    }
    return found;
}

/**
 * Wears the held tool by `uses` blocks; Unbreaking spares each use with the vanilla chance.
 * @param {Player} player
 * @param {ItemStack} tool
 * @param {number} uses
 */
function wear(player, tool, uses) {
    const durability = /** @type {ItemDurabilityComponent | undefined} */ (
        tool.getComponent(ItemDurabilityComponent.componentId)
    );
    if (!durability) return;
    const enchantable = /** @type {ItemEnchantableComponent | undefined} */ (
        tool.getComponent(ItemEnchantableComponent.componentId)
    );
    const unbreaking = enchantable?.getEnchantment("unbreaking")?.level ?? 0;
    let damage = 0;
    for (let i = 0; i < uses; ++i)
        if (Math.random() < 1 / (unbreaking + 1)) ++damage;
    const hand = /** @type {EntityEquippableComponent | undefined} */ (
        player.getComponent(EntityEquippableComponent.componentId)
    );
    if (!hand) return;
    if (durability.damage + damage >= durability.maxDurability) {
        hand.setEquipment(EquipmentSlot.Mainhand, undefined);
        player.playSound("random.break");
        return;
    }
    durability.damage += damage;
    hand.setEquipment(EquipmentSlot.Mainhand, tool);
}

world.afterEvents.playerBreakBlock.subscribe((event) => {
    const tool = event.itemStackBeforeBreak;
    const kind = tool ? tools.get(tool.typeId) : undefined;
    if (!tool || !kind) return;
    const { player, dimension, block } = event;
    const broken = event.brokenBlockPermutation.type.id;
    const creative = player.getGameMode() === GameMode.creative;

    let extra = 0;
    if (kind.blocks.has(broken) && !player.isSneaking) {
        const targets =
            kind.reach === "area"
                ? square_around(block.location, player.getViewDirection())
                : trunk_from(dimension, block.location, broken);
        for (const p of targets) {
            const type = dimension.getBlock(p)?.typeId;
            if (type === undefined || !kind.blocks.has(type)) continue;
            if (kind.reach === "tree" && type !== broken) continue;
            // "destroy" drops the block as mining it would; creative mode mines without drops.
            dimension.runCommand(`setblock ${p.x} ${p.y} ${p.z} air${creative ? "" : " destroy"}`);
            ++extra;
        }
    }
    if (!creative) wear(player, tool, 1 + extra);
});
