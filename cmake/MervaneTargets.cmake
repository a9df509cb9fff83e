# Common settings for every Mervane target.
function(mervane_setup_target target)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# Collects the C++ sources below a folder (headers included, so that moc sees them).
function(mervane_collect_sources out_var dir)
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out_var} ${_found} PARENT_SCOPE)
endfunction()
