# Helpers that give every folder the same kind of target.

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
endfunction()

# pd_test(<target> SOURCES ... [DEPS ...])
# One test program per tested folder; every GoogleTest case becomes a CTest test.
function(pd_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} pd_test_main GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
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
