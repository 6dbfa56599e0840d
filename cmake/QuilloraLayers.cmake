# The layers are the libraries' links. A library of src/ or tools/ is a layer: it sees the headers of its own
# folder and of the libraries it links, and no others. Its include root holds a link to its own folder only
# (build/layers/NAME/src for a folder of src/, whose headers are spelt from src/: "core/X.h";
# build/layers/NAME for a folder of tools/, spelt from the top: "tools/wire/X.h"), and the roots of what it
# links come with them, so an include of a layer it does not link does not compile. The libraries of tests/
# and bench/ are no layer and see all of src/.
# layers.txt, written from the same links, is the table scripts/architecture-checks.sh checks includes
# against, for the includes a compiler cannot refuse ("../core/X.h" is found beside the including file): as
# written before the build, and as the compiler read them (Ninja's dependency log) after it. Each header of a
# layer is also compiled on its own in its layer's library (by its own source, or by a generated unit that
# includes only it), so the dependency log holds what every header reads, read by an object of its own layer
# or not.

# quillora_layer(NAME DIR): library NAME, of the folder DIR, is a layer (or, outside src/ and tools/, sees
# all of src/).
function(quillora_layer name dir)
  if(NOT dir MATCHES "^(src|tools)/")
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
    return()
  endif()
  _quillora_layer_mirror(${name} ${dir})
  if(dir MATCHES "^src/")
    target_include_directories(${name} PUBLIC "${CMAKE_BINARY_DIR}/layers/${name}/src")
  else()
    target_include_directories(${name} PUBLIC "${CMAKE_BINARY_DIR}/layers/${name}")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUILLORA_LAYERS ${name})
  set_property(GLOBAL PROPERTY QUILLORA_LAYER_DIR_${name} ${dir})
  set_property(GLOBAL APPEND_STRING PROPERTY QUILLORA_LAYER_TABLE
    "library ${name} ${dir}\nsees ${name} $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>\n")
endfunction()

# quillora_layer_link(NAME FILE): one more file of src/, outside NAME's folder, in NAME's include root and
# of its layer.
function(quillora_layer_link name path)
  _quillora_layer_mirror(${name} ${path})
  set_property(GLOBAL APPEND PROPERTY QUILLORA_LAYER_FILES_${name} ${path})
  set_property(GLOBAL APPEND_STRING PROPERTY QUILLORA_LAYER_TABLE "file ${name} ${path}\n")
endfunction()

function(_quillora_layer_mirror name path)
  set(link "${CMAKE_BINARY_DIR}/layers/${name}/${path}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${path}" "${link}" SYMBOLIC)
endfunction()

# quillora_layer_header_units(): after every layer is made, each header of a layer is compiled on its own in
# the layer's library, with the library's own settings (its include roots, its private links, its
# precompiled header). Most are already: X.cpp of the library includes X.h first. Every other header gets a
# unit of its own, BINARY_DIR/header-units/HEADER.cpp (HEADER relative to the library's folder of sources)
# that includes only it. Which source includes what first is read when CMake runs (the test command runs it
# each time). A header of a folder inside a layer's belongs to the inner layer (src/app/window).
function(quillora_layer_header_units)
  get_property(layers GLOBAL PROPERTY QUILLORA_LAYERS)
  foreach(name ${layers})
    get_property(dir GLOBAL PROPERTY QUILLORA_LAYER_DIR_${name})
    list(APPEND dirs ${dir})
  endforeach()
  foreach(name ${layers})
    get_property(dir GLOBAL PROPERTY QUILLORA_LAYER_DIR_${name})
    get_property(files GLOBAL PROPERTY QUILLORA_LAYER_FILES_${name})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
      "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.hpp")
    foreach(inner ${dirs})
      if(inner MATCHES "^${dir}/")
        list(FILTER headers EXCLUDE REGEX "^${inner}/")
      endif()
    endforeach()
    get_target_property(sources_dir ${name} SOURCE_DIR)
    get_target_property(binary_dir ${name} BINARY_DIR)
    get_target_property(sources ${name} SOURCES)
    list(TRANSFORM sources PREPEND "${sources_dir}/" REGEX "^[^/]")
    set(units "")
    foreach(header ${headers} ${files})
      if(dir MATCHES "^src/")
        string(REGEX REPLACE "^src/" "" spelt "${header}")
      else()
        set(spelt "${header}")
      endif()
      string(REGEX REPLACE "\\.[^./]+$" ".cpp" companion "${CMAKE_SOURCE_DIR}/${header}")
      if(companion IN_LIST sources)
        file(STRINGS "${companion}" first REGEX "^[ \t]*#[ \t]*include" LIMIT_COUNT 1)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" first "${first}")
        get_filename_component(beside "${header}" NAME)
        if(first STREQUAL spelt OR first STREQUAL beside)
          continue()
        endif()
      endif()
      file(RELATIVE_PATH unit "${sources_dir}" "${CMAKE_SOURCE_DIR}/${header}")
      set(unit "${binary_dir}/header-units/${unit}.cpp")
      file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${spelt}\"\n" @ONLY)
      list(APPEND units "${unit}")
    endforeach()
    if(units)
      target_sources(${name} PRIVATE ${units})
    endif()
  endforeach()
endfunction()

# quillora_layer_table(): BUILD/layers.txt, the layers and the include roots each is compiled with.
function(quillora_layer_table)
  get_property(table GLOBAL PROPERTY QUILLORA_LAYER_TABLE)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/layers.txt" CONTENT
    "# The layers and the include directories each is compiled with (written by CMake from their links;
# scripts/architecture-checks.sh reads it). A folder in build/layers/NAME is a layer NAME links; a file row
# puts a file outside NAME's folder in NAME's layer.
${table}")
endfunction()

# quillora_layers_checked_before_build(): the check of the includes as written runs before any layer
# compiles, and again after any change in a layer's files.
function(quillora_layers_checked_before_build)
  get_property(layers GLOBAL PROPERTY QUILLORA_LAYERS)
  set(sources "")
  foreach(name ${layers})
    get_property(dir GLOBAL PROPERTY QUILLORA_LAYER_DIR_${name})
    get_property(files GLOBAL PROPERTY QUILLORA_LAYER_FILES_${name})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.hpp"
      "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
    foreach(file ${files})
      list(APPEND sources "${CMAKE_SOURCE_DIR}/${file}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/layers.checked"
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/architecture-checks.sh" --layers "${CMAKE_BINARY_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/layers.checked"
    DEPENDS "${CMAKE_BINARY_DIR}/layers.txt" "${CMAKE_SOURCE_DIR}/scripts/architecture-checks.sh" ${sources}
    COMMENT "Checking the includes of the layers" VERBATIM)
  add_custom_target(quillora_layers DEPENDS "${CMAKE_BINARY_DIR}/layers.checked")
  foreach(name ${layers})
    add_dependencies(${name} quillora_layers)
  endforeach()
endfunction()
