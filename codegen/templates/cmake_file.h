// The CMake file "CMakeLists.txt" that builds a database's engine against an install tree
// (CORVANE_DIR), with the decisions of the engine makefile. E is the engine's target, F the
// generated sources' names, N the name given; list slots hold entries each on a line of its own
// ("\n  <entry>"). Tests build engines with this file: its bytes are pinned by the goldens.
#pragma once

// The CMake file's head: what it is, the project (E: the engine), the language standard, the
// build type (config: Debug or Release) and the install tree it builds against.
constexpr const char kCMakeHead[] = R"cmake(# The engine program of the database, built from its generated sources against an
# install tree (CORVANE_DIR: include/ and lib/). Written by the code generator beside
# the NMAKE file, with the same decisions:
#   cmake -S <this folder> -B <build folder> -DCORVANE_DIR=<install>
#   cmake --build <build folder>
cmake_minimum_required(VERSION 3.16)
project(@E@ LANGUAGES C CXX)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE @config@ CACHE STRING "Debug or Release" FORCE)
endif()
set(CORVANE_DIR "$ENV{CORVANE_DIR}" CACHE PATH "The install tree (include/ and lib/)")
if(NOT EXISTS "${CORVANE_DIR}/include/engine/cv_rtc.h" OR NOT EXISTS "${CORVANE_DIR}/lib/libcrv_engine.so")
  message(FATAL_ERROR "CORVANE_DIR ('${CORVANE_DIR}') is not an install tree with include/ and lib/: "
    "stage one from the project's build with scripts/stage-include-lib <build folder> <install folder> "
    "(make run stages build/install) and give its path")
endif()
)cmake";

// A condition no package serves here: the configuration stops.
constexpr const char kCMakeMissing[] = R"cmake(message(FATAL_ERROR "This engine needs @what@, which is not available on this platform")
)cmake";

// The engine target: its generated sources (F) and the additional ones, its include folders
// (the federate's header folder first, when there is one; then the generation folder's, the
// options' and the install's). The lists are entries each on a line of its own.
constexpr const char kCMakeTarget[] = R"cmake(
set(CORVANE_GEN_DIR @genDir@)
add_@kind@(@E@@shared@
  "${CORVANE_GEN_DIR}/@F@_intf.cpp"
  "${CORVANE_GEN_DIR}/@F@_code.cpp"@sources@)
target_include_directories(@E@ PRIVATE@hlaInclude@ "${CORVANE_GEN_DIR}"@includes@
  "${CORVANE_DIR}/include/engine" "${CORVANE_DIR}/include")
)cmake";

// The generation folder's header folder of a live federation, first of the include folders.
constexpr const char kCMakeHlaInclude[] = R"cmake( "${CORVANE_GEN_DIR}/@folder@")cmake";

// The sprite plug-ins' header folders and libraries.
constexpr const char kCMakeSpritePlugins[] = R"cmake(# The sprite plug-ins of the catalogue: their headers and libraries in the install's Sprite folder.
target_include_directories(@E@ PRIVATE "${CORVANE_DIR}/Sprite/include"@includes@)
target_link_libraries(@E@ PRIVATE@libraries@)
)cmake";

// The options' preprocessor definitions.
constexpr const char kCMakeDefinitions[] = R"cmake(target_compile_definitions(@E@ PRIVATE@definitions@)
)cmake";

// The compiler options: the options' own switches after ours.
constexpr const char kCMakeCompileOptions[] = R"cmake(# User code of a database is not the install's own: its warnings stay warnings.
target_compile_options(@E@ PRIVATE -Wno-unknown-pragmas@options@)
)cmake";

// The options' library folders.
constexpr const char kCMakeLinkDirectories[] = R"cmake(target_link_directories(@E@ PRIVATE@folders@)
)cmake";

// The libraries: the engine's main (main: kCMakeEngineMain for a program), the install's, the
// options'; then the window system's, which generated code calls itself (an HMI's set-up and
// callbacks) and the NMAKE file links as well.
constexpr const char kCMakeLibraries[] = R"cmake(file(GLOB CORVANE_LIBRARIES "${CORVANE_DIR}/lib/libcrv_*.so")
target_link_libraries(@E@ PRIVATE@main@
  ${CORVANE_LIBRARIES}@libraries@)
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
target_link_libraries(@E@ PRIVATE OpenGL::GL OpenGL::GLU GLUT::GLUT)
)cmake";

// The engine's main of a program (a library has none).
constexpr const char kCMakeEngineMain[] = R"cmake(
  "${CORVANE_DIR}/lib/libcrv_engine_main.a")cmake";

// The RTI of a live federation: its API header folders (include), libraries and library
// folders as cache variables, the defaults given.
constexpr const char kCMakeRti[] = R"cmake(# The HLA RTI: its API headers and libraries. No RTI is packaged for this platform: by
# default our API headers and the recording RTI double of the install stand in for it.
# The HLA settings' RTI folders, or -DCORVANE_RTI_INCLUDE=... -DCORVANE_RTI_LIBRARIES=...
# (with -DCORVANE_RTI_LIBRARY_DIRS=...), name a real RTI's; the adapter headers stay ours.
set(CORVANE_RTI_INCLUDE "@include@" CACHE STRING "The RTI's API header folders")
set(CORVANE_RTI_LIBRARIES "@libraries@" CACHE STRING "The RTI's libraries")
set(CORVANE_RTI_LIBRARY_DIRS "@folders@" CACHE STRING "The RTI's library folders")
target_include_directories(@E@ SYSTEM PRIVATE ${CORVANE_RTI_INCLUDE} "${CORVANE_DIR}/include/hla/adapters")
target_link_directories(@E@ PRIVATE ${CORVANE_RTI_LIBRARY_DIRS})
target_link_libraries(@E@ PRIVATE ${CORVANE_RTI_LIBRARIES})
# The federate's text keeps auto_ptr, as the RTI APIs have it.
target_compile_options(@E@ PRIVATE -Wno-deprecated-declarations)
)cmake";

// OpenSceneGraph.
constexpr const char kCMakeOsg[] = R"cmake(find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB osgUtil osgGA osgViewer osgText osgSim osgShadow osgManipulator osgParticle)
target_include_directories(@E@ SYSTEM PRIVATE ${OPENSCENEGRAPH_INCLUDE_DIRS})
target_link_libraries(@E@ PRIVATE ${OPENSCENEGRAPH_LIBRARIES})
)cmake";

// The SQL client library.
constexpr const char kCMakeSql[] = R"cmake(find_package(PkgConfig REQUIRED)
pkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)
target_link_libraries(@E@ PRIVATE PkgConfig::MARIADB)
)cmake";

// The DDS topics of a live DDS manager: Cyclone DDS ...
constexpr const char kCMakeDdsHead[] = R"cmake(# The DDS topics: the data types compiled by idlc, the engine's DDS library, Cyclone DDS.
find_package(CycloneDDS REQUIRED)
)cmake";

// ... the data types of "<N>_dds.idl", when the manager writes it ...
constexpr const char kCMakeDdsTypes[] = R"cmake(idlc_generate(TARGET @E@_dds_types FILES "${CORVANE_GEN_DIR}/@N@_dds.idl" DEFAULT_EXTENSIBILITY final)
target_link_libraries(@E@ PRIVATE @E@_dds_types)
)cmake";

// ... and the engine's DDS library.
constexpr const char kCMakeDdsLibrary[] = R"cmake(target_link_libraries(@E@ PRIVATE "${CORVANE_DIR}/lib/dds/libcrv_engine_dds.so" CycloneDDS::ddsc)
)cmake";

// The CIGI class library of an engine with CIGI packets: its folder (include/ and lib/) and
// its name are cache variables, the install's own subset by default; another library is
// chosen at configuration (-DCIGI_DIR=... -DCIGI_LIBRARY=...).
constexpr const char kCMakeCigi[] = R"cmake(# The CIGI class library: its headers in ${CIGI_DIR}/include, the library in ${CIGI_DIR}/lib.
set(CIGI_DIR "${CORVANE_DIR}/cigi" CACHE PATH "The CIGI class library (include/ and lib/), the install's subset by default")
set(CIGI_LIBRARY crv_cigi CACHE STRING "The CIGI class library's name in ${CIGI_DIR}/lib")
find_library(CIGI_LIBRARY_FILE NAMES ${CIGI_LIBRARY} PATHS "${CIGI_DIR}/lib" NO_DEFAULT_PATH)
if(NOT CIGI_LIBRARY_FILE)
  message(FATAL_ERROR "No CIGI class library '${CIGI_LIBRARY}' in '${CIGI_DIR}/lib' (CIGI_DIR, CIGI_LIBRARY)")
endif()
target_include_directories(@E@ PRIVATE "${CIGI_DIR}/include")
target_link_libraries(@E@ PRIVATE "${CIGI_LIBRARY_FILE}")
)cmake";

// The STANAG 4586 VSM of a live manager (ed: its edition).
constexpr const char kCMakeStanag[] = R"cmake(# The STANAG 4586 VSM: a Qt object (moc on the header) over the message-handler library, with
# the database's message-set headers of the generation folder's include/4586/ed@ed@ first.
find_package(Qt5 REQUIRED COMPONENTS Core Network)
target_include_directories(@E@ BEFORE PRIVATE "${CORVANE_GEN_DIR}/include")
target_include_directories(@E@ PRIVATE "${CORVANE_DIR}/include/4586/ed@ed@")
qt5_wrap_cpp(@E@_moc "${CORVANE_GEN_DIR}/@F@_hdr.h" TARGET @E@)
target_sources(@E@ PRIVATE ${@E@_moc})
target_link_libraries(@E@ PRIVATE "${CORVANE_DIR}/lib/4586/libcrv_stanag4586.so" Qt5::Core Qt5::Network)
)cmake";

// The run path of the libraries the engine links.
constexpr const char kCMakeRpath[] = R"cmake(set_target_properties(@E@ PROPERTIES BUILD_RPATH "@rpath@" INSTALL_RPATH "@rpath@")
)cmake";
