# The app's folders are libraries on a ladder: each links only the rungs below it, and sees
# only their headers. A rung publishes its headers through an include folder of its own,
# build/include/<library>/, holding a link to its source folder (or to single headers), so
# an include that climbs the ladder is "file not found" when the file is compiled.
set(VQ_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Links `link` -> `target`, replacing what was there.
function(vq_include_link target link)
  get_filename_component(dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(REMOVE ${link})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# The platform's headers alone, without its Qt backend: the platform library publishes the
# whole source tree, which would let any app file reach any other (and Qt), so the app links
# it for its code only and sees each part of platform/ but qt/.
set(vq_platform_root ${VQ_INCLUDE_ROOT}/vq_platform/platform)
if(IS_SYMLINK ${vq_platform_root})
  file(REMOVE ${vq_platform_root})
endif()
file(GLOB vq_platform_parts CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/platform/*)
list(REMOVE_ITEM vq_platform_parts qt CMakeLists.txt)
foreach(part ${vq_platform_parts})
  vq_include_link(${CMAKE_SOURCE_DIR}/platform/${part} ${vq_platform_root}/${part})
endforeach()
add_library(vq_platform_api INTERFACE)
target_include_directories(vq_platform_api INTERFACE ${VQ_INCLUDE_ROOT}/vq_platform)
target_link_libraries(vq_platform_api INTERFACE $<LINK_ONLY:vq_platform>
  nlohmann_json::nlohmann_json)

# vq_rung(NAME FOLDER dir LINKS rung ... [PRECOMPILE header ...]): every source of one
# folder, which it publishes. A folder is one rung: every .cpp in it is built, and nothing
# outside it is. PRECOMPILE adds heavy third-party headers to the standard precompiled set.
function(vq_rung name)
  cmake_parse_arguments(R "" "FOLDER" "LINKS;PRECOMPILE" ${ARGN})
  set(root ${VQ_INCLUDE_ROOT}/${name})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${R_FOLDER}/*.cpp)
  vq_include_link(${CMAKE_SOURCE_DIR}/${R_FOLDER} ${root}/${R_FOLDER})
  add_library(${name} STATIC ${src})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${R_LINKS})
  vq_warnings(${name})
  vq_precompile(${name} ${R_PRECOMPILE})
endfunction()
