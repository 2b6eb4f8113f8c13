# Shared build settings: compiler cache, warnings, sanitizers, precompiled headers
# and the helpers every subsystem folder uses to declare its libraries and tests.

find_program(CCACHE_PROGRAM ccache)
get_filename_component(tavro_build_parent ${PROJECT_BINARY_DIR} DIRECTORY)
if(CCACHE_PROGRAM AND tavro_build_parent STREQUAL PROJECT_SOURCE_DIR)
  # A build folder directly inside the tree: ccache rewrites the tree's absolute paths to
  # relative ones ("../shell/x.cpp"), so worktrees and clean clones share cache entries.
  # With debug information ccache also hashes the working directory, so no two clones would
  # ever share an entry: leave it out (the objects' recorded build folder is then the first
  # clone's, which only a debugger looking for sources notices). The precompiled headers and
  # the generated files need the sloppiness below to be cacheable at all.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(tavro_relative_sources ON)
elseif(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Debug information: the build type's own, or with TAVRO_DEBUG_INFO=lines only the line
# tables that stack traces need (CI: smaller objects, precompiled headers and links).
set(TAVRO_DEBUG_INFO "$ENV{TAVRO_DEBUG_INFO}" CACHE STRING "empty for the build type's debug information, or lines")
if(TAVRO_DEBUG_INFO STREQUAL "lines")
  foreach(config DEBUG RELWITHDEBINFO)
    string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()

# Optimisation: the build type's own, or with TAVRO_OPTIMIZE=<level> that level for the
# optimised build types (CI: -O1 compiles the test programs in about two thirds of the time).
set(TAVRO_OPTIMIZE "$ENV{TAVRO_OPTIMIZE}" CACHE STRING "empty for the build type's optimisation, or a level: 0, 1, 2, 3, s, g")
if(TAVRO_OPTIMIZE MATCHES "^[0123sg]$")
  foreach(config RELEASE RELWITHDEBINFO)
    string(REGEX REPLACE "-O[0-3sg]" "-O${TAVRO_OPTIMIZE}" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
elseif(NOT TAVRO_OPTIMIZE STREQUAL "")
  message(FATAL_ERROR "TAVRO_OPTIMIZE must be one of 0, 1, 2, 3, s, g")
endif()

# mold links the large test programs several times faster than the default linker.
find_program(TAVRO_MOLD mold)
if(TAVRO_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Our code builds with every warning as an error; third-party headers come in as system headers.
add_library(tavro_warnings INTERFACE)
target_compile_options(tavro_warnings INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
                       -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
# __FILE__ names a source by its path in the tree, as the error log shows it.
if(tavro_relative_sources)
  target_compile_options(tavro_warnings INTERFACE -fmacro-prefix-map=../=)
else()
  target_compile_options(tavro_warnings INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

if(TAVRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAVRO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Precompiled Qt headers, one set for core libraries and one for window libraries.
set(TAVRO_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
                   <QtCore/QObject> <QtCore/QStringList> <QtCore/QDateTime> <vector> <string> <memory>)
set(TAVRO_PCH_WIDGETS ${TAVRO_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtGui/QPainter>)

# One precompiled header per kind of target (core or widgets; library or program),
# built once by a small donor target and reused by every target of that kind. With
# debug information a precompiled header is some 150 MB: one per target filled the
# disk. Only GCC reuses them (clang wants the same -D flags), so only GCC builds use them.
set(tavro_pch_dir ${PROJECT_BINARY_DIR}/tavro_pch)
file(MAKE_DIRECTORY ${tavro_pch_dir})
file(WRITE ${tavro_pch_dir}/donor.cpp "// compiles the shared precompiled header\n")
file(WRITE ${tavro_pch_dir}/donor_main.cpp "int main() { return 0; }\n")
set(TAVRO_PCH_SHARED OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TAVRO_PCH_SHARED ON)
endif()

# tavro_use_pch(target core|widgets library|program)
function(tavro_use_pch target layer kind)
  if(layer STREQUAL "widgets")
    set(headers ${TAVRO_PCH_WIDGETS})
  else()
    set(headers ${TAVRO_PCH_CORE})
  endif()
  # Clang's precompiled headers hold the folders they were made in, so a clone would
  # never find another clone's compiles in the cache; with unity batches a header set
  # per target would save little anyway.
  if(NOT TAVRO_PCH_SHARED)
    return()
  endif()
  set(donor tavro_pch_${layer}_${kind})
  if(NOT TARGET ${donor})
    if(kind STREQUAL "program")
      add_executable(${donor} ${tavro_pch_dir}/donor_main.cpp)
    else()
      add_library(${donor} STATIC ${tavro_pch_dir}/donor.cpp)
    endif()
    set_target_properties(${donor} PROPERTIES EXCLUDE_FROM_ALL ON)
    target_link_libraries(${donor} PRIVATE Qt6::Core tavro_warnings)
    if(layer STREQUAL "widgets")
      target_link_libraries(${donor} PRIVATE Qt6::Gui Qt6::Widgets)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Unity batches: up to TAVRO_UNITY_BATCH sources of one target are compiled as one
# file, so the headers they share are parsed once (a test program's files spend most
# of their time in the same Qt, gtest and console headers). The batch files include
# the sources by their path in the tree, so every clone writes the same text and the
# compiler cache still hits across clones. 0 or 1 compiles every source on its own.
set(TAVRO_UNITY_BATCH "$ENV{TAVRO_UNITY_BATCH}" CACHE STRING "sources per unity batch; 0 or 1 for none")
if(TAVRO_UNITY_BATCH STREQUAL "")
  set_property(CACHE TAVRO_UNITY_BATCH PROPERTY VALUE 8)
endif()
if(NOT TAVRO_UNITY_BATCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "TAVRO_UNITY_BATCH must be a number")
endif()

function(tavro_unity_write_batch target index out)
  set(files ${ARGN})
  list(LENGTH files count)
  if(count EQUAL 1)
    set(${out} ${PROJECT_SOURCE_DIR}/${files} PARENT_SCOPE)
    return()
  endif()
  set(text "// Compiles these sources as one (see TAVRO_UNITY_BATCH).\n")
  foreach(file IN LISTS files)
    string(APPEND text "#include \"${file}\"\n")
  endforeach()
  set(batch ${CMAKE_CURRENT_BINARY_DIR}/tavro_unity/${target}_${index}.cpp)
  # Written only when its text changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # An included file's anonymous-namespace fixture is fine; GCC only warns
    # because the class is not in the main file.
    set_source_files_properties(${batch} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set(${out} ${batch} PARENT_SCOPE)
endfunction()

# tavro_unity_sources(<out-var> <target> <sources>...)
# The sources to give add_library/add_executable: our .cpp files in batches, the rest
# as they are. A source's header of the same name is kept in the list, so Qt's moc
# still finds the classes it declares.
function(tavro_unity_sources out target)
  if(TAVRO_UNITY_BATCH LESS 2)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(result)
  set(batch)
  set(index 0)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    set(alone OFF)
    if(NOT path MATCHES "\\.cpp$" OR relative MATCHES "^\\.\\./")
      set(alone ON)
    else()
      # A file with flags of its own (set before its target is declared) stays alone.
      get_source_file_property(defines ${path} COMPILE_DEFINITIONS)
      get_source_file_property(options ${path} COMPILE_OPTIONS)
      file(STRINGS ${path} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include \"(moc_.*|.*\\.moc)\"")
      if(defines OR options OR moc_lines)
        set(alone ON)
      endif()
    endif()
    if(alone)
      list(APPEND result ${source})
      continue()
    endif()
    list(APPEND batch ${relative})
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(base ${path} NAME_WE)
    if(EXISTS ${dir}/${base}.h)
      list(APPEND result ${dir}/${base}.h)
    endif()
    list(LENGTH batch count)
    if(count EQUAL TAVRO_UNITY_BATCH)
      tavro_unity_write_batch(${target} ${index} file ${batch})
      list(APPEND result ${file})
      math(EXPR index "${index} + 1")
      set(batch)
    endif()
  endforeach()
  if(batch)
    tavro_unity_write_batch(${target} ${index} file ${batch})
    list(APPEND result ${file})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Every library of ours carries the target property TAVRO_LAYER: "core" for a
# window-free library, "widgets" for one that shows windows. The global property
# TAVRO_CORE_LIBRARIES lists the core ones, for the fuzz and bench folders.
define_property(TARGET PROPERTY TAVRO_LAYER BRIEF_DOCS "core or widgets" FULL_DOCS "the layer of one of our libraries")

# tavro_core_library(name SOURCES ... [LIBS ...])
# A window-free library: links Qt Core/Xml/Sql only.
function(tavro_core_library name)
  cmake_parse_arguments(ARG "NO_PCH" "" "SOURCES;LIBS" ${ARGN})
  tavro_unity_sources(sources ${name} ${ARG_SOURCES})
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES TAVRO_LAYER core)
  set_property(GLOBAL APPEND PROPERTY TAVRO_CORE_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS} PRIVATE tavro_warnings)
  if(NOT ARG_NO_PCH)
    tavro_use_pch(${name} core library)
  endif()
endfunction()

# tavro_widgets_library(name SOURCES ... [LIBS ...])
# A library that shows windows; not built in core-only builds.
function(tavro_widgets_library name)
  cmake_parse_arguments(ARG "NO_PCH" "" "SOURCES;LIBS" ${ARGN})
  tavro_unity_sources(sources ${name} ${ARG_SOURCES})
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES TAVRO_LAYER widgets)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_LIBS} PRIVATE tavro_warnings)
  if(NOT ARG_NO_PCH)
    tavro_use_pch(${name} widgets library)
  endif()
endfunction()

# tavro_subsystem(name [CORE_LIBS ...] [UI_LIBS ...])
# Declares the libraries of one subsystem folder from the files it holds:
#   <folder>/*.cpp     -> tavro_<name>     (core: Qt Core/Xml/Sql, never QtWidgets)
#   <folder>/ui/*.cpp  -> tavro_<name>_ui  (windows; left out of core-only builds)
# Both targets always exist, so other folders can link them before they have sources.
function(tavro_subsystem name)
  cmake_parse_arguments(ARG "" "" "CORE_LIBS;UI_LIBS" ${ARGN})
  set(empty ${CMAKE_CURRENT_BINARY_DIR}/tavro_${name}_empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// placeholder: this library has no sources yet\n")
  endif()
  # A placeholder library compiles one empty file: a precompiled header would only cost time.
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(core_pch)
  if(NOT core_sources)
    set(core_sources ${empty})
    set(core_pch NO_PCH)
  endif()
  tavro_core_library(tavro_${name} ${core_pch} SOURCES ${core_sources} LIBS ${ARG_CORE_LIBS})
  if(NOT TAVRO_CORE_ONLY)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
    set(ui_pch)
    if(NOT ui_sources)
      set(ui_sources ${empty})
      set(ui_pch NO_PCH)
    endif()
    tavro_widgets_library(tavro_${name}_ui ${ui_pch} SOURCES ${ui_sources} LIBS tavro_${name} ${ARG_UI_LIBS})
  endif()
endfunction()

# The release stamp of the program; a language library is used only when it
# carries the same stamp.
set(TAVRO_SPECIAL_BUILD "TavroVeyraDemo ${PROJECT_VERSION}")
