# The public headers: what a program includes (platform/api.h, platform/framework.h and the
# property control's headers) and every project header they include, followed to the end.
# Used by the install rules and, run as a script, by the test that keeps them clean:
#   cmake -DPC_SOURCE_DIR=... -P cmake/PublicHeaders.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Headers a program may include directly.
function(pc_public_header_roots out source_dir)
  file(GLOB control RELATIVE ${source_dir} ${source_dir}/model/*.h ${source_dir}/box/*.h
       ${source_dir}/inplace/*.h)
  set(${out} platform/api.h platform/framework.h ${control} PARENT_SCOPE)
endfunction()

# pc_public_headers(OUT SOURCE_DIR): the roots and every project header they reach through
# #include "...", as paths relative to SOURCE_DIR, sorted.
function(pc_public_headers out source_dir)
  pc_public_header_roots(todo ${source_dir})
  set(seen "")
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${header})
    file(STRINGS ${source_dir}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS ${source_dir}/${included})
        list(APPEND todo ${included})
      endif()
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# As a script: fail when a public header includes a display back end, a third-party library
# that a program should not need, or one of the platform's private headers.
if(CMAKE_SCRIPT_MODE_FILE AND PC_SOURCE_DIR)
  pc_public_headers(headers ${PC_SOURCE_DIR})
  set(faults "")
  foreach(header IN LISTS headers)
    if(header MATCHES "^platform/display/|_internal\\.h$|_state\\.h$|_impl\\.h$")
      list(APPEND faults "${header} is private to the platform")
    endif()
    file(STRINGS ${PC_SOURCE_DIR}/${header} system REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS system)
      if(line MATCHES "<(SDL|ft2build|freetype|png|fontconfig|X11)")
        list(APPEND faults "${header}: ${line}")
      endif()
    endforeach()
  endforeach()
  list(LENGTH headers count)
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "public headers pull in what a program must not need:\n  ${text}")
  endif()
  message(STATUS "${count} public headers, none pulls in a back end or a private header")
endif()
