# game_module(NAME DIRS dir... [DEPS ...]): a static library of every .cpp under DIR.
# Component classes register themselves from static initialisers, so anything
# that links a module takes it whole (see game_link_modules).
function(game_module name)
  cmake_parse_arguments(GM "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${GM_DIRS})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${GM_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${GM_DEPS})
endfunction()

# Link modules whole so their static registrations survive the linker.
function(game_link_modules target)
  foreach(m ${ARGN})
    get_target_property(kind ${m} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}>")
    else()
      target_link_libraries(${target} PRIVATE ${m})
    endif()
  endforeach()
endfunction()

# game_tests(NAME DIR MODULES...): one GoogleTest executable of every .cpp under DIR.
function(game_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  game_link_modules(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GAME_ASSET_DIR="${GAME_ASSET_DIR}"
                                             GAME_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()
