# An oak chair in front of the player: a stair seat with trapdoor arm rests.
setblock ~ ~ ~2 oak_stairs ["weirdo_direction"=2]
setblock ~-1 ~ ~2 trapdoor ["direction"=1,"open_bit"=true]
setblock ~1 ~ ~2 trapdoor ["direction"=0,"open_bit"=true]
