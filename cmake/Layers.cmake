# The layers of the house: each a library whose headers are reached as "<folder>/Name.h" through an
# include root of its own, a folder in the build tree that holds only a link to the layer's folder.
# A layer's root is public to the layers that link it, and layers link only downward, so a file that
# includes a header of a layer above its own does not compile.
function(pr_layer_headers target folder)
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_BINARY_DIR}/layer-headers/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
