# Warnings are errors everywhere in the project's own code.
add_library(brasshall_warnings INTERFACE)
target_compile_options(brasshall_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wunused -Wimplicit-fallthrough -Wmissing-declarations)
option(BRASSHALL_PCH "Precompile the common headers" ON)

# Every target of ours gets the warnings, the shared definitions and the precompiled headers
# (the test programs pass TESTS to add GoogleTest to theirs). A target of one or two files (a program's main, a
# fuzzing harness) goes without: compiling the header once costs what it would save.
function(brasshall_target target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  target_link_libraries(${target} PRIVATE brasshall_warnings)
  target_compile_definitions(${target} PUBLIC GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL)
  get_target_property(_sources ${target} SOURCES)
  list(LENGTH _sources _count)
  if(BRASSHALL_PCH AND _count GREATER 2)
    if(ARG_TESTS)
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_tests.h)
    else()
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    endif()
  endif()
endfunction()
