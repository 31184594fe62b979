# A small table in front of the player: a fence leg under a pressure-plate top.
setblock ~ ~ ~2 oak_fence
setblock ~ ~1 ~2 wooden_pressure_plate
