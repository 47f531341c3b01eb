# Recast/Detour for navigation: brasshall::recast. Desktop and web build the same release, 1.6.0, from its
# Debian source (scripts/bootstrap unpacks it into the source cache), so both run the same navigation code.
# Bookworm's own 1.5.1 source is not served by the archive here, so its package cannot be rebuilt for the web.
set(_recast_cache "$ENV{BRASSHALL_CACHE}")
if(NOT _recast_cache)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_recast_cache "$ENV{XDG_CACHE_HOME}/brasshall")
  else()
    set(_recast_cache "$ENV{HOME}/.cache/brasshall")
  endif()
endif()
set(BRASSHALL_RECAST_SOURCE "${_recast_cache}/src/recastnavigation-1.6.0" CACHE PATH
    "Recast/Detour 1.6.0 source folder (scripts/bootstrap puts it here)")

if(EXISTS "${BRASSHALL_RECAST_SOURCE}/Detour/Source/DetourNavMesh.cpp")
  set(_r "${BRASSHALL_RECAST_SOURCE}")
  file(GLOB _recast_sources ${_r}/Recast/Source/*.cpp ${_r}/Detour/Source/*.cpp ${_r}/DetourCrowd/Source/*.cpp)
  add_library(brasshall_recast STATIC ${_recast_sources})
  # Their own code, their own warnings: not the project's -Werror.
  target_include_directories(brasshall_recast SYSTEM PUBLIC ${_r}/Recast/Include ${_r}/Detour/Include
                                                            ${_r}/DetourCrowd/Include)
  set_target_properties(brasshall_recast PROPERTIES POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Recast/Detour: 1.6.0 from ${_r}")
elseif(NOT EMSCRIPTEN)
  # A machine that has not run scripts/bootstrap yet still builds, on the packaged 1.5.1; the checksum check in
  # CI (scripts/same-checksums) is what notices when the two targets stop agreeing.
  message(WARNING "Recast/Detour 1.6.0 source not found at ${BRASSHALL_RECAST_SOURCE} (run scripts/bootstrap); "
                  "using the system's librecast, which the web build does not have")
  find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
  find_library(DETOURCROWD_LIBRARY DetourCrowd REQUIRED)
  find_library(DETOUR_LIBRARY Detour REQUIRED)
  find_library(RECAST_LIBRARY Recast REQUIRED)
  add_library(brasshall_recast INTERFACE)
  target_link_libraries(brasshall_recast INTERFACE ${DETOURCROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
  target_include_directories(brasshall_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
else()
  message(FATAL_ERROR "Recast/Detour 1.6.0 source not found at ${BRASSHALL_RECAST_SOURCE} (run scripts/web-deps)")
endif()
add_library(brasshall::recast ALIAS brasshall_recast)
