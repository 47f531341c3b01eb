# The web build's libraries, built for WebAssembly by scripts/web-deps into BRASSHALL_WEB_DEPS. The same target
# names as the desktop's packages, so the layers link them the same way. Nothing here reaches /usr.
set(BRASSHALL_WEB_DEPS "" CACHE PATH "Prefix made by scripts/web-deps")
if(NOT EXISTS "${BRASSHALL_WEB_DEPS}/.done")
  message(FATAL_ERROR "BRASSHALL_WEB_DEPS (${BRASSHALL_WEB_DEPS}) is not a finished scripts/web-deps prefix")
endif()
set(_w "${BRASSHALL_WEB_DEPS}")

function(_web_lib name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

_web_lib(glm::glm INCLUDE ${_w}/include)
_web_lib(fmt::fmt-header-only INCLUDE ${_w}/include)
_web_lib(nlohmann_json::nlohmann_json INCLUDE ${_w}/include)
_web_lib(SQLite::SQLite3 INCLUDE ${_w}/include LIBS ${_w}/lib/libsqlite3.a)
# Full paths to the archives: the toolchain re-roots -L searches into its own sysroot.
_web_lib(PkgConfig::BULLET INCLUDE ${_w}/include/bullet
         LIBS "${_w}/lib/libBulletDynamics.a;${_w}/lib/libBulletCollision.a;${_w}/lib/libLinearMath.a")
# SDL2 built from source goes first on the include path: <SDL.h> would otherwise find emscripten's SDL 1.
_web_lib(SDL2::SDL2 INCLUDE ${_w}/include/SDL2 LIBS ${_w}/lib/libSDL2.a)
# The JavaScript helpers SDL2's web back-ends call (emscripten's own SDL2 port asks for the same): its audio
# resumes the Web Audio context on the first tap or key. Their names start with $, so they come from a file.
set_property(TARGET SDL2::SDL2 PROPERTY INTERFACE_LINK_OPTIONS
             "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/sdl2-web-library-funcs.json")
_web_lib(PkgConfig::IMGUI INCLUDE ${_w}/include/imgui LIBS ${_w}/lib/libimgui.a DEFINES IMGUI_IMPL_OPENGL_ES3)

# The web's C++ library is libc++ 13: coroutines come from <experimental/coroutine> (platform/routine bridges
# it), and its deprecation warning would be an error. Exceptions abort on throw by default: the game uses none.
add_compile_options(-fno-exceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
