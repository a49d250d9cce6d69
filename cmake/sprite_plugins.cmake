# Run after corvane_gen by crv_generated_engine (cmake -P):
#   cmake -DGEN_DIR=<generation folder> -DBUILD_DIR=<build folder> -P sprite_plugins.cmake
# The generator writes into the CMakeLists.txt beside the sources the sprite plug-ins of the
# catalogue records the database uses (their libraries as <install>/Sprite/lib<folder>.so).
# Those folders become two response files for the build tree's engine:
#   sprite_includes.rsp  the compiler's -I options: the build's Sprite/include and each
#                        plug-in's Sprite/include/plugins/<folder>;
#   sprite_libs.rsp      the linker's inputs: each plug-in's library in the build's lib folder.
# Both are empty for a database without sprites. A file whose content is unchanged keeps its
# time.
if(NOT GEN_DIR OR NOT BUILD_DIR)
  message(FATAL_ERROR "sprite_plugins.cmake: GEN_DIR and BUILD_DIR must be given")
endif()
set(emitted ${GEN_DIR}/CMakeLists.txt)
if(NOT EXISTS ${emitted})
  message(FATAL_ERROR "sprite_plugins.cmake: the generator wrote no ${emitted}")
endif()
file(STRINGS ${emitted} lines REGEX "/Sprite/lib[A-Za-z0-9_]+\\.so")
set(folders)
foreach(line ${lines})
  string(REGEX MATCH "/Sprite/lib([A-Za-z0-9_]+)\\.so" found "${line}")
  list(APPEND folders ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES folders)

set(includes "")
set(libs "")
if(folders)
  string(APPEND includes "-I\"${BUILD_DIR}/Sprite/include\"\n")
  foreach(folder ${folders})
    string(APPEND includes "-I\"${BUILD_DIR}/Sprite/include/plugins/${folder}\"\n")
    string(APPEND libs "\"${BUILD_DIR}/lib/lib${folder}.so\"\n")
  endforeach()
endif()

function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()
write_if_changed(${GEN_DIR}/sprite_includes.rsp "${includes}")
write_if_changed(${GEN_DIR}/sprite_libs.rsp "${libs}")
