# Common settings for every Mervane target.
function(mervane_setup_target target)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MERVANE_MOC_EXECUTABLE)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${MERVANE_MOC_EXECUTABLE}")
  endif()
endfunction()

# Test code needs no deep optimisation: compiled at -O1 it builds about a third faster, while the
# code under test keeps the build type's flags.
function(mervane_setup_test_target target)
  mervane_setup_target(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
endfunction()

# Collects the C++ sources below a folder (headers included, so that moc sees them).
function(mervane_collect_sources out_var dir)
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out_var} ${_found} PARENT_SCOPE)
endfunction()

# Compiles the sources of a library in batches: most of a file's compile time goes to the Qt, QCoro
# and standard headers it shares with its neighbours, so a batch parses them once.
option(MERVANE_UNITY "Compile the sources of the libraries in batches" ON)
# Files named after ALONE (base names) give file-local helpers the same names as a neighbour's and are
# compiled on their own.
function(mervane_unity_build target batch_size)
  if(NOT MERVANE_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ALONE")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  # GCC flags a member of a file-local type only in an included file; compiled alone the same code
  # is silent.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    get_filename_component(name "${src}" NAME_WE)
    if(name IN_LIST arg_ALONE)
      set_source_files_properties("${src}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
