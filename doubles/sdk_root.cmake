# The choice between one of our doubles and the real SDK it stands in for. A user names the SDK's
# install prefix (<prefix>/include with its headers, <prefix>/lib with its library) in a cache
# variable; crv_sdk_library then makes the INTERFACE target crv_sdk_<name> that what is built
# against the SDK links: the prefix's headers (as system includes) and library when the variable
# is set, else our double's target and headers. The generated engines of the build link these
# targets; scripts/stage-include-lib reads the same variables from the build's cache. The include
# folder chosen is left in CRV_SDK_<NAME>_INCLUDE.
#
# crv_sdk_library(<name> OPTION <cache variable> LIBRARY <library name in the prefix's lib/>
#                 [DOUBLE <our target> DOUBLE_INCLUDE <our header folder>])
# Without DOUBLE the prefix is required. A prefix without include/ or the library fails the
# configuration, naming the variable.
function(crv_sdk_library name)
  cmake_parse_arguments(ARG "" "OPTION;LIBRARY;DOUBLE;DOUBLE_INCLUDE" "" ${ARGN})
  string(TOUPPER "${name}" upper)
  set(root "${${ARG_OPTION}}")
  add_library(crv_sdk_${name} INTERFACE)
  if(root STREQUAL "")
    if(NOT ARG_DOUBLE)
      message(FATAL_ERROR "${ARG_OPTION} is not set: name the install prefix of the ${name} SDK")
    endif()
    target_link_libraries(crv_sdk_${name} INTERFACE ${ARG_DOUBLE})
    target_include_directories(crv_sdk_${name} INTERFACE ${ARG_DOUBLE_INCLUDE})
    set(CRV_SDK_${upper}_INCLUDE "${ARG_DOUBLE_INCLUDE}" CACHE INTERNAL "The ${name} headers in use")
    return()
  endif()
  if(NOT IS_DIRECTORY "${root}/include")
    message(FATAL_ERROR "${ARG_OPTION}=${root} has no include folder (${root}/include)")
  endif()
  # A fresh search whenever the prefix changes: the cached answer belongs to the prefix it was found in.
  unset(CRV_SDK_${upper}_LIBRARY_FILE CACHE)
  find_library(CRV_SDK_${upper}_LIBRARY_FILE NAMES ${ARG_LIBRARY} PATHS "${root}/lib" NO_DEFAULT_PATH)
  if(NOT CRV_SDK_${upper}_LIBRARY_FILE)
    message(FATAL_ERROR "${ARG_OPTION}=${root} has no library '${ARG_LIBRARY}' in ${root}/lib")
  endif()
  target_include_directories(crv_sdk_${name} SYSTEM INTERFACE "${root}/include")
  target_link_libraries(crv_sdk_${name} INTERFACE "${CRV_SDK_${upper}_LIBRARY_FILE}")
  set(CRV_SDK_${upper}_INCLUDE "${root}/include" CACHE INTERNAL "The ${name} headers in use")
  message(STATUS "The ${name} SDK of ${ARG_OPTION}: ${CRV_SDK_${upper}_LIBRARY_FILE}")
endfunction()
