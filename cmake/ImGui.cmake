# Dear ImGui for a libc++ build (the clang preset): Debian's libimgui is built against libstdc++, so this build
# compiles the same release, 1.86, from Debian's source (scripts/bootstrap unpacks it into the source cache, as
# scripts/web-deps does for the web build) with its SDL2 and OpenGL 3 back-ends, laid out as the package is
# (<imgui.h>, <backends/...>), under the build's own flags and sanitizers. Gives brasshall_imgui.
set(_imgui_cache "$ENV{BRASSHALL_CACHE}")
if(NOT _imgui_cache)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_imgui_cache "$ENV{XDG_CACHE_HOME}/brasshall")
  else()
    set(_imgui_cache "$ENV{HOME}/.cache/brasshall")
  endif()
endif()
set(BRASSHALL_IMGUI_SOURCE "${_imgui_cache}/src/imgui-1.86" CACHE PATH
    "Dear ImGui 1.86 source folder (scripts/bootstrap puts it here)")
set(_i "${BRASSHALL_IMGUI_SOURCE}")
if(NOT EXISTS "${_i}/imgui.cpp" OR NOT EXISTS "${_i}/backends/imgui_impl_sdl.cpp")
  message(FATAL_ERROR "Dear ImGui 1.86 source not found at ${_i} (run scripts/bootstrap)")
endif()
add_library(brasshall_imgui STATIC
  ${_i}/imgui.cpp ${_i}/imgui_draw.cpp ${_i}/imgui_tables.cpp ${_i}/imgui_widgets.cpp ${_i}/imgui_demo.cpp
  ${_i}/backends/imgui_impl_sdl.cpp ${_i}/backends/imgui_impl_opengl3.cpp)
# Their own code, their own warnings: not the project's -Werror.
target_include_directories(brasshall_imgui SYSTEM PUBLIC ${_i})
target_link_libraries(brasshall_imgui PUBLIC SDL2::SDL2 ${CMAKE_DL_LIBS})
message(STATUS "Dear ImGui: 1.86 from ${_i}")
