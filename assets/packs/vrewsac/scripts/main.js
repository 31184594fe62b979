// Ender Portal: an End portal frame hit with a pickaxe in survival comes loose. The frame drops
// as an item (with its Eye of Ender, when it holds one) and the portal it bordered goes out, so a
// portal can be taken down and built again elsewhere.

import { EntityEquippableComponent, EquipmentSlot, GameMode, ItemStack, Player, world } from "@minecraft/server";

/** @typedef {import("@minecraft/server").Vector3} Vector3 */
/** @typedef {import("@minecraft/server").Dimension} Dimension */

const frame = "minecraft:end_portal_frame";
const portal = "minecraft:end_portal";

/**
 * Removes the portal blocks joined to `start` (a portal is at most 3×3, on one level).
 * @param {Dimension} dimension
 * @param {Vector3} start
 */
function put_out_portal(dimension, start) {
    const queue = [start];
    const seen = new Set();
    while (queue.length > 0 && seen.size < 9) {
        const p = /** @type {Vector3} */ (queue.shift());
        const key = `${p.x},${p.z}`;
        if (seen.has(key) || dimension.getBlock(p)?.typeId !== portal) continue;
        seen.add(key);
        dimension.getBlock(p)?.setType("minecraft:air");
        queue.push({ ...p, x: p.x + 1 }, { ...p, x: p.x - 1 }, { ...p, z: p.z + 1 }, { ...p, z: p.z - 1 });
    }
}

world.afterEvents.entityHitBlock.subscribe((event) => {
    const player = event.damagingEntity;
    const block = event.hitBlock;
    if (!(player instanceof Player) || block.typeId !== frame) return;
    if (player.getGameMode() !== GameMode.survival) return;
    const hand = /** @type {EntityEquippableComponent | undefined} */ (
        player.getComponent(EntityEquippableComponent.componentId)
    );
    const held = hand?.getEquipment(EquipmentSlot.Mainhand);
    if (!held || !held.typeId.endsWith("_pickaxe")) return;

    const dimension = block.dimension;
    const at = block.location;
    const eye = block.permutation.getState("end_portal_eye_bit") === true;
    block.setType("minecraft:air");
    const drop = { x: at.x + 0.5, y: at.y + 0.5, z: at.z + 0.5 };
    dimension.spawnItem(new ItemStack(frame, 1), drop);
    if (eye) dimension.spawnItem(new ItemStack("minecraft:ender_eye", 1), drop);
    for (const side of [{ x: 1, z: 0 }, { x: -1, z: 0 }, { x: 0, z: 1 }, { x: 0, z: -1 }])
        put_out_portal(dimension, { x: at.x + side.x, y: at.y, z: at.z + side.z });
});
