# Helpers shared by every folder's CMakeLists.txt.
#
#   crv_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <libs>...]
#               [SOURCES <files>...] [EXCLUDE <files>...] [DIRS <sub-folders>...])
#     One library per folder, from every .cpp file of that folder (not tests/) and of the
#     sub-folders DIRS names (a family's members, one sub-folder each). A folder
#     whose few units must stay lighter than the rest (programs that need only them link
#     less) gives those units a second library of their own with SOURCES, and leaves them out
#     of the main one with EXCLUDE (file names relative to the folder).
#   crv_tests(<target> [DIR <sub-folders>...] [DEPS <targets>...])
#     One GoogleTest program per folder (or per sub-folder DIR of it), from tests/*_test.cpp,
#     registered with CTest. The program runs with that tests/data as CRV_TEST_DATA. DIR may
#     name several sub-folders (the members of one family): their tests make one program, run
#     with the first one's tests/data.
#   crv_test_support(<target> [DEPS <targets>...])
#     The folder's test helpers (tests/support/*.cpp) as one static library, compiled once and
#     linked by every test program that uses them; built only for a program that links it.

# This folder: the scripts the helpers run at build time.
set(CRV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(crv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE;DIRS" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    foreach(sub ${ARG_DIRS})
      list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    foreach(excluded ${ARG_EXCLUDE})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
  endif()
  if(sources)
    add_library(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # A folder whose code has not arrived yet: an empty interface target.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(crv_tests name)
  cmake_parse_arguments(ARG "" "" "DIR;DEPS" ${ARGN})
  if(CRV_FUZZ)
    return()   # the fuzz build makes no test programs
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(patterns ${dir}/tests/*_test.cpp)
  if(ARG_DIR)
    list(GET ARG_DIR 0 first)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${first})
    set(patterns)
    foreach(sub ${ARG_DIR})
      list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests/*_test.cpp)
    endforeach()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main
                                        Threads::Threads)
  if(CRV_SANITIZE)
    # scripts/san-test: a second run only when the leak checker's own tracer died at exit.
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/san-test $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "CRV_TEST_DATA=${dir}/tests/data;CRV_BIN_DIR=${CMAKE_BINARY_DIR}/bin;CRV_LIB_DIR=${CMAKE_BINARY_DIR}/lib"
    TIMEOUT 900)
endfunction()

function(crv_test_support name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest Threads::Threads)
endfunction()

#   crv_hand_build_test(<test>)
#     A test that builds a program by hand against the install's libraries: in the sanitizer
#     build those are instrumented, and so must the program be (CRV_HAND_BUILD_FLAGS).
function(crv_hand_build_test name)
  if(CRV_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
                 "CRV_HAND_BUILD_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer")
  endif()
endfunction()

#   crv_generated_engine(<target> DATABASE <folder> NAME <engine name> [MAIN <main library>] [SQL] [DDS]
#                        [WERROR] [SPRITES <plug-in folders>...])
#     The engine program of a database folder: corvane_gen writes its sources into
#     <build>/gen/<target> (a custom command with a stamp file as its output and the sources
#     as byproducts, run again when a file of the database folder or corvane_gen changes;
#     a file whose content is unchanged keeps its time, so a new run compiles nothing), and
#     the interface and code files are linked with the engine library and its main
#     (cvEngineMain with the interface file's generatedEngine()). NAME is the options' engine
#     name, which names the generated files. MAIN: another main library in place of
#     crv_engine_main (crv_engine_run_main: the controller's blocking loop). SQL: the database has an active SQL schema, whose
#     generated code compiles and links with the MariaDB client library (libmariadb). DDS: the
#     database has live DDS topics: its data types ("<NAME>_dds.idl") are compiled by idlc
#     and the engine links the engine's DDS library (crv_engine_dds, Cyclone DDS). The sprite
#     plug-ins (the catalogue's DLL column, plugins/<folder>) of the catalogue records the
#     database uses, whose headers the generated header includes and whose managers it makes,
#     are the generator's own list (the emitted CMakeLists.txt, read by sprite_plugins.cmake
#     after each generation): their headers from the build's Sprite/include, their libraries
#     linked (through response files beside the sources). SPRITES <folders>... is accepted
#     and not needed: the list comes from the database. The generated sources compile with
#     -Wall -Wextra; a warning fails the build only with WERROR (a database's user code is not
#     the project's own), which the sample's engine sets so that a warning in the generator's
#     text fails the build.
function(crv_generated_engine target)
  cmake_parse_arguments(ARG "SQL;DDS;WERROR" "DATABASE;NAME;MAIN;STANAG" "SPRITES" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN crv_engine_main)
  endif()
  set(out ${CMAKE_BINARY_DIR}/gen/${target})
  file(GLOB db_files CONFIGURE_DEPENDS ${ARG_DATABASE}/*)
  set(sources ${out}/${ARG_NAME}_intf.cpp ${out}/${ARG_NAME}_code.cpp)
  set(idl)
  if(ARG_DDS)
    set(idl ${out}/${ARG_NAME}_dds.idl)
  endif()
  add_custom_command(
    OUTPUT ${out}/generated.stamp
    BYPRODUCTS ${out}/db_config.h ${out}/${ARG_NAME}_hdr.h ${sources} ${idl}
               ${out}/sprite_includes.rsp ${out}/sprite_libs.rsp
    COMMAND ${CMAKE_COMMAND} -E env CORVANE_DIR=${CMAKE_BINARY_DIR}
            $<TARGET_FILE:corvane_gen> ${ARG_DATABASE} ${out}
    COMMAND ${CMAKE_COMMAND} -DGEN_DIR=${out} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -P ${CRV_CMAKE_DIR}/sprite_plugins.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/generated.stamp
    DEPENDS corvane_gen features ${db_files} ${CRV_CMAKE_DIR}/sprite_plugins.cmake
    COMMENT "Generating the engine sources of ${ARG_DATABASE}"
    VERBATIM)
  add_custom_target(${target}_sources DEPENDS ${out}/generated.stamp)
  # The generation reads the catalogue and the plug-ins from the Sprite folder.
  add_dependencies(${target}_sources sprite_folder)
  add_executable(${target} ${sources})
  add_dependencies(${target} ${target}_sources)
  target_include_directories(${target} PRIVATE ${out})
  # User code of a database is not the project's own: its warnings do not fail the build,
  # unless WERROR is given. The MSVC pragmas the header starts with are unknown to GCC.
  if(ARG_WERROR)
    target_compile_options(${target} PRIVATE -Werror -Wno-unknown-pragmas)
  else()
    target_compile_options(${target} PRIVATE -Wno-error -Wno-unknown-pragmas)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_MAIN} crv_gen_include)
  if(ARG_SQL)
    if(NOT TARGET PkgConfig::MARIADB)
      pkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)
    endif()
    target_link_libraries(${target} PRIVATE PkgConfig::MARIADB)
    # my_global.h, which the generated header includes, warns that clients should not.
    target_compile_options(${target} PRIVATE -Wno-cpp)
  endif()
  # The sprite plug-ins of the records in use (empty files for a database without sprites).
  target_compile_options(${target} PRIVATE "@${out}/sprite_includes.rsp")
  target_link_libraries(${target} PRIVATE "-Wl,@${out}/sprite_libs.rsp")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${out}/sprite_libs.rsp)
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  if(ARG_DDS)
    # The data types through idlc (after the generation), the engine's DDS library.
    idlc_generate(TARGET ${target}_dds_types FILES ${idl} DEFAULT_EXTENSIBILITY final)
    add_dependencies(${target}_dds_types_generate ${target}_sources)
    target_link_libraries(${target} PRIVATE ${target}_dds_types crv_engine_dds)
  endif()
  if(ARG_STANAG)
    # STANAG 4586 messages of edition ARG_STANAG: the message-set headers the generation writes
    # into include/4586/ed<N> (first), the library's headers of that edition, moc on the header
    # (the VSM is a Qt object), the library.
    find_package(Qt5 REQUIRED COMPONENTS Core Network)
    target_include_directories(${target} BEFORE PRIVATE ${out}/include)
    target_include_directories(${target} PRIVATE ${CRV_SDK_STANAG4586_INCLUDE}/4586/ed${ARG_STANAG})
    set_source_files_properties(${out}/${ARG_NAME}_hdr.h PROPERTIES GENERATED TRUE)
    qt5_wrap_cpp(${target}_moc ${out}/${ARG_NAME}_hdr.h TARGET ${target})
    target_sources(${target} PRIVATE ${${target}_moc})
    target_link_libraries(${target} PRIVATE crv_sdk_stanag4586 Qt5::Core Qt5::Network)
  endif()
endfunction()
