# Run as a script (cmake -DSOURCE=... -DTARGET=... -P): removes the stage
# files of the built program's Data/ that Data/ of the source no longer has,
# so that a pack renamed or removed does not stay in an old build's list of
# packs.  Answer files written there by play are left as they are.
file(GLOB built RELATIVE ${TARGET} ${TARGET}/*.qor)
foreach(name IN LISTS built)
  if(NOT EXISTS ${SOURCE}/${name})
    file(REMOVE ${TARGET}/${name})
  endif()
endforeach()
