# Helpers shared by the project's CMake files.

# pc_library(NAME folder DEPS ...): a static library of every .cpp under `folder` (relative
# to the current source dir), with the project root as include directory.
function(pc_library name folder)
  cmake_parse_arguments(PC "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${PC_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PC_DEPS})
  endif()
endfunction()

# pc_test(NAME SOURCES ... LIBS ...): a GoogleTest program run by CTest on the headless
# display.
function(pc_test name)
  cmake_parse_arguments(PC "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${PC_SOURCES})
  target_link_libraries(${name} PRIVATE ${PC_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PLATFORM_DISPLAY=headless"
                                          WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
