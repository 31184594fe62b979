# A standing lamp in front of the player.
setblock ~ ~ ~2 oak_fence
setblock ~ ~1 ~2 lantern
