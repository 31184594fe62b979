# A complete End portal, two blocks in front of the player: twelve frames with eyes, facing inwards.
fill ~-2 ~-1 ~2 ~2 ~-1 ~6 air
setblock ~-1 ~-1 ~2 end_portal_frame ["direction"=0,"end_portal_eye_bit"=true]
setblock ~0 ~-1 ~2 end_portal_frame ["direction"=0,"end_portal_eye_bit"=true]
setblock ~1 ~-1 ~2 end_portal_frame ["direction"=0,"end_portal_eye_bit"=true]
setblock ~-1 ~-1 ~6 end_portal_frame ["direction"=2,"end_portal_eye_bit"=true]
setblock ~0 ~-1 ~6 end_portal_frame ["direction"=2,"end_portal_eye_bit"=true]
setblock ~1 ~-1 ~6 end_portal_frame ["direction"=2,"end_portal_eye_bit"=true]
setblock ~-2 ~-1 ~3 end_portal_frame ["direction"=3,"end_portal_eye_bit"=true]
setblock ~-2 ~-1 ~4 end_portal_frame ["direction"=3,"end_portal_eye_bit"=true]
setblock ~-2 ~-1 ~5 end_portal_frame ["direction"=3,"end_portal_eye_bit"=true]
setblock ~2 ~-1 ~3 end_portal_frame ["direction"=1,"end_portal_eye_bit"=true]
setblock ~2 ~-1 ~4 end_portal_frame ["direction"=1,"end_portal_eye_bit"=true]
setblock ~2 ~-1 ~5 end_portal_frame ["direction"=1,"end_portal_eye_bit"=true]
fill ~-1 ~-1 ~3 ~1 ~-1 ~5 end_portal
