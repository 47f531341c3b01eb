# Warnings are errors everywhere in the project's own code.
add_library(brasshall_warnings INTERFACE)
target_compile_options(brasshall_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wunused -Wimplicit-fallthrough -Wmissing-declarations)
# Every target of ours gets the warnings and the shared definitions.
function(brasshall_target target)
  target_link_libraries(${target} PRIVATE brasshall_warnings)
  target_compile_definitions(${target} PUBLIC GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL)
endfunction()
