# moc with the include folders it needs only (cmake/moc-own-includes.sh.in): the same generated code,
# in about half the time, which mattered most for the views' library with its hundred classes.
option(MERVANE_MOC_OWN_INCLUDES "Run moc with the include folders of the project, Qt and QCoro only" ON)
set(MERVANE_MOC_EXECUTABLE "")
if(MERVANE_MOC_OWN_INCLUDES AND CMAKE_HOST_UNIX)
  get_target_property(mervane_moc_real Qt6::moc LOCATION)
  set(mervane_moc_keep "\"${PROJECT_SOURCE_DIR}\" \"${PROJECT_BINARY_DIR}\" \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}\"")
  get_target_property(mervane_qcoro_dirs QCoro6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir ${mervane_qcoro_dirs})
    if(dir MATCHES "qcoro")
      string(APPEND mervane_moc_keep " \"${dir}\"")
    endif()
  endforeach()
  set(MERVANE_MOC_EXECUTABLE "${PROJECT_BINARY_DIR}/moc-own-includes.sh")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-own-includes.sh.in" "${MERVANE_MOC_EXECUTABLE}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
