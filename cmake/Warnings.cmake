# Warnings are errors everywhere in the project's own code.
add_library(brasshall_warnings INTERFACE)
target_compile_options(brasshall_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wunused -Wimplicit-fallthrough -Wmissing-declarations)
option(BRASSHALL_PCH "Precompile the common headers" ON)

# Every target of ours gets the warnings, the shared definitions and the precompiled headers
# (the test programs pass TESTS to add GoogleTest to theirs).
function(brasshall_target target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  target_link_libraries(${target} PRIVATE brasshall_warnings)
  target_compile_definitions(${target} PUBLIC GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL)
  if(BRASSHALL_PCH)
    if(ARG_TESTS)
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_tests.h)
    else()
      target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    endif()
  endif()
endfunction()
