# Takes the portal built by ender_portal/build away again (stand where you stood to build it).
fill ~-2 ~-1 ~2 ~2 ~-1 ~6 air
