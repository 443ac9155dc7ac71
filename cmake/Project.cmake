# Helpers shared by the project's CMake files.

include(GNUInstallDirs)
# Installed headers keep their paths below one folder of their own ("platform/api.h", ...).
set(PC_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/propertycontrol)

# The include directory of the project's libraries: the source tree while building, the
# installed headers for a consumer of the package.
# The headers need C++20, which a consumer's target gets with them.
function(pc_include_root name scope)
  target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${PC_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} ${scope} cxx_std_20)
endfunction()

# pc_library(NAME folder DEPS ...): a static library of every .cpp under `folder` (relative
# to the current source dir), with the project root as include directory.
function(pc_library name folder)
  cmake_parse_arguments(PC "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    pc_include_root(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${PC_DEPS})
  else()
    add_library(${name} INTERFACE)
    pc_include_root(${name} INTERFACE)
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
