# Each library is one layer of the program: core, files, actions, frame,
# platform, ui, res. Code includes another layer's headers by the layer's
# folder ("core/ArtSwap.h"), and a library sees only the folders of the
# layers it links: quenthra_layer gives each layer an include root of its
# own in the build tree that holds nothing but a link to its folder, so a
# header of a layer a target does not link is not found, and the link lines
# say exactly who may use whom.
#
#   add_library(quenthra_core STATIC ...)
#   quenthra_layer(quenthra_core core)
#   target_link_libraries(quenthra_files PUBLIC quenthra_core)   # files may include core/

function(quenthra_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
