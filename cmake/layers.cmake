# Layers of the main program, each a static library that sees only the folders
# of the layers below it. Sources include headers by their folder
# ("engine/engine.h"); a layer's include path holds a tree with links to just
# the folders it may use, so an upward include does not compile.

set(LUMO_LAYER_TREES ${CMAKE_BINARY_DIR}/layers)

# An include tree named `tree` that exposes the source folders `paths`.
function(lumo_include_tree tree)
  set(root ${LUMO_LAYER_TREES}/${tree})
  foreach(path ${ARGN})
    set(link ${root}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${link} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Header-only folders every layer may use: the resource numbers, the plugin
# interface header, the hook library's contract and the names both binaries share.
lumo_include_tree(res res)
lumo_include_tree(sdk sdk)
lumo_include_tree(hook hook/hook_api.h hook/lumo_contract.h)

# lumo_layer(NAME folder BELOW lower layers... [HEADERS trees...] [LIBS system libraries...])
function(lumo_layer name)
  cmake_parse_arguments(L "" "" "BELOW;HEADERS;LIBS" ${ARGN})
  lumo_include_tree(${name} ${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/app/lumo_main.cpp)
  set(target lumo_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${LUMO_LAYER_TREES}/${name})
  foreach(tree ${L_HEADERS})
    target_include_directories(${target} PUBLIC ${LUMO_LAYER_TREES}/${tree})
  endforeach()
  set(below)
  foreach(layer ${L_BELOW})
    list(APPEND below lumo_${layer})
  endforeach()
  target_link_libraries(${target} PUBLIC lumo_warnings ${below} ${L_LIBS})
endfunction()
