# cmake -DDEFAULTS_DIR=<folder> -DGAME_DIR=<game folder> -P copy_missing.cmake
# Copies every file under DEFAULTS_DIR into GAME_DIR at the same relative path,
# but only where GAME_DIR has no such file yet. Each copy goes to a temporary
# name first and is renamed into place, so an interrupted build leaves no half
# file that a later build would then keep.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFAULTS_DIR OR NOT GAME_DIR)
  message(FATAL_ERROR "DEFAULTS_DIR and GAME_DIR are required")
endif()

file(GLOB_RECURSE defaults RELATIVE "${DEFAULTS_DIR}" "${DEFAULTS_DIR}/*")
foreach(relative IN LISTS defaults)
  set(target "${GAME_DIR}/${relative}")
  if(EXISTS "${target}")
    continue()
  endif()
  get_filename_component(folder "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${DEFAULTS_DIR}/${relative}" "${target}.part")
  file(RENAME "${target}.part" "${target}")
endforeach()
