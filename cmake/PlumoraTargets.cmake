# Helpers that give every folder the same kind of target.

# pd_precompiled_headers(): the target pd_precompiled, whose precompiled
# header of the Qt core and picture classes and the standard library every
# library and test program reuses. Its compile definitions are the fewest any
# source has (GCC takes a precompiled header only where each macro it was
# made with is defined alike).
function(pd_precompiled_headers)
  if(NOT PD_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(pd_precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
  target_include_directories(pd_precompiled SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(pd_precompiled PRIVATE QT_NO_DEBUG)
  target_precompile_headers(pd_precompiled PRIVATE
    <QColor> <QImage> <QObject> <QPainter> <QString> <QStringList>
    <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <set> <string> <vector>)
endfunction()

# Sources built alone, without the precompiled header: where the standard
# headers come from it, GCC 12 warns falsely in them (-Warray-bounds on
# std::string's inlined copies).
set(PD_NOT_PRECOMPILED
  engine/plumoraProcessorLite.cpp
  errorreport/StreamlinedErrorReporter.cpp
  errorreport/StreamlinedErrorReporter_Crash.cpp
  platform/corefoundation/CFPropertyList.cpp
  sharing/facebookUploader.cpp
  tests/platform/imageio/ImageReader_test.cpp)

# pd_precompiled(<target>): the target's sources start from pd_precompiled's header.
function(pd_precompiled target)
  if(NOT TARGET pd_precompiled)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM pd_precompiled)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    if(path IN_LIST PD_NOT_PRECOMPILED)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                                       SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# pd_platform_component(<name> SOURCES ... [LIBS ...])
# One folder of platform/: an object library whose objects join the single
# shared library pd_platform (see platform/CMakeLists.txt).
function(pd_platform_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target pd_platform_${name})
  add_library(${target} OBJECT ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pd_precompiled(${target})
  set_property(GLOBAL APPEND PROPERTY PD_PLATFORM_COMPONENTS ${target})
  set_property(GLOBAL APPEND PROPERTY PD_PLATFORM_LIBS ${ARG_LIBS})
endfunction()

# pd_platform_folder(<name> [EXCLUDE files...] [LIBS ...]): a platform folder
# whose sources are every .cpp in it but those excluded (built elsewhere), so
# that several hands can add files without editing this.
function(pd_platform_folder name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    pd_platform_component(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
  endif()
endfunction()

# pd_library(<target> SOURCES ... [DEPS ...])
# One folder of the system's own code: a static library.
function(pd_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pd_precompiled(${target})
endfunction()

# pd_test(<target> SOURCES ... [DEPS ...])
# One test program per tested folder; every GoogleTest case becomes a CTest test.
function(pd_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} pd_test_main GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pd_precompiled(${target})
  if(PD_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    # GCC takes a fixture in an unnamed namespace of an included source for
    # one that other files could see.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  # The shared main sets QT_QPA_PLATFORM and PD_TEST_FIXTURES when they are unset.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# pd_built_effects(<libs> <definitions>)
# The library of every effects folder that is built, and the definitions
# (PD_EFFECTS_<FOLDER>) that make effects/RegisterBuiltEffects.h register
# its modules: for whatever runs the whole catalogue.
function(pd_built_effects libs definitions)
  set(found "")
  set(defs "")
  foreach(folder fixing color artistic_filters artistic_generators finishing)
    if(TARGET pd_effects_${folder})
      list(APPEND found pd_effects_${folder})
      string(TOUPPER ${folder} name)
      list(APPEND defs PD_EFFECTS_${name})
    endif()
  endforeach()
  # Effect modules outside effects/.
  if(TARGET pd_borders)
    list(APPEND found pd_borders)
    list(APPEND defs PD_EFFECTS_BORDERS)
  endif()
  if(TARGET pd_text)
    list(APPEND found pd_text)
    list(APPEND defs PD_EFFECTS_TEXT)
  endif()
  set(${libs} ${found} PARENT_SCOPE)
  set(${definitions} ${defs} PARENT_SCOPE)
endfunction()

# pd_loaded_library(<target> <macro> <pkg-config module>)
# A system library that the target loads itself when first needed (see
# platform/framework/SystemLibrary.h) instead of linking it: the target gets
# the library's headers and <macro> defined to its SONAME, the name a program
# linked against it would load.
function(pd_loaded_library target macro module)
  find_package(PkgConfig REQUIRED)
  string(MAKE_C_IDENTIFIER "PD_LOADED_${module}" prefix)
  pkg_check_modules(${prefix} REQUIRED ${module})
  list(GET ${prefix}_LIBRARIES 0 name)
  set(file "")
  foreach(candidate IN LISTS ${prefix}_LINK_LIBRARIES)
    get_filename_component(base ${candidate} NAME)
    if(base MATCHES "^lib${name}\\.so")
      set(file ${candidate})
      break()
    endif()
  endforeach()
  if(NOT file)
    message(FATAL_ERROR "${module}: no shared library lib${name}.so found")
  endif()
  get_filename_component(real ${file} REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE dump
                  RESULT_VARIABLE failed ERROR_QUIET)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${real} names no SONAME")
  endif()
  target_include_directories(${target} SYSTEM PRIVATE ${${prefix}_INCLUDE_DIRS})
  target_compile_definitions(${target} PRIVATE ${macro}="${CMAKE_MATCH_1}")
endfunction()
