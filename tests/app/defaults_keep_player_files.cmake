# Runs the copy script twice into a scratch game folder: the first run brings
# every default file; after the player changed one and lost another, the second
# run restores only the lost one.
cmake_minimum_required(VERSION 3.25)
set(GAME "${WORK_DIR}/game")
file(REMOVE_RECURSE "${WORK_DIR}")

function(copy_defaults)
  execute_process(COMMAND ${CMAKE_COMMAND} -DDEFAULTS_DIR=${DEFAULTS_DIR} -DGAME_DIR=${GAME}
                          -P ${COPY_SCRIPT}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "copy script failed: ${result}")
  endif()
endfunction()

function(expect_same relative)
  file(SHA256 "${DEFAULTS_DIR}/${relative}" want)
  file(SHA256 "${GAME}/${relative}" have)
  if(NOT want STREQUAL have)
    message(FATAL_ERROR "${relative} differs from its default")
  endif()
endfunction()

set(SETTINGS "Pimsy&Narla.ini")
set(SLOTS Media/Players/Slot0.dat Media/Players/Slot1.dat Media/Players/Slot2.dat)

copy_defaults()
foreach(relative IN LISTS SETTINGS SLOTS)
  expect_same("${relative}")
endforeach()

set(CHANGED "Graphics Width=1024\r\nGraphics Height=768\r\n")
file(WRITE "${GAME}/${SETTINGS}" "${CHANGED}")
set(SLOT0 "OnUse=1\r\nName=ANN\r\n")
file(WRITE "${GAME}/Media/Players/Slot0.dat" "${SLOT0}")
file(REMOVE "${GAME}/Media/Players/Slot1.dat")

copy_defaults()
# Compared by hash: file(READ) would fold the CR LF line ends.
function(expect_bytes relative bytes why)
  file(SHA256 "${GAME}/${relative}" have)
  string(SHA256 want "${bytes}")
  if(NOT have STREQUAL want)
    message(FATAL_ERROR "${why}")
  endif()
endfunction()

expect_bytes("${SETTINGS}" "${CHANGED}" "the player's settings were overwritten")
expect_bytes(Media/Players/Slot0.dat "${SLOT0}" "the player's save slot was overwritten")
expect_same(Media/Players/Slot1.dat)
file(GLOB leftovers "${GAME}/*.part" "${GAME}/Media/Players/*.part")
if(leftovers)
  message(FATAL_ERROR "temporary copies left behind: ${leftovers}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
