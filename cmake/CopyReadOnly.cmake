# cmake -DSOURCE=<file> -DTARGET=<file> -P CopyReadOnly.cmake
# Copies SOURCE to TARGET as a file no one may write: built-in content the
# program treats as locked (the 1-Click styles it ships).
file(REMOVE "${TARGET}")
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${SOURCE}" "${TARGET}")
file(CHMOD "${TARGET}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
