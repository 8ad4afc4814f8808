# Installing and packing. Each plugin folder the tree builds is an install
# component, and CPack makes of each component its archive, holding the one
# folder quimbral/ with exactly the folder's files, so that it unpacks
# straight into a host's Plugins folder:
#   component  tree          archive (cmake --build <tree> --target package)
#   far1-x86   build/        quimbral-<version>-far1-x86.zip
#   far3-x86   build/        quimbral-<version>-far3-x86.zip
#   far3-x64   build/x64/    quimbral-<version>-far3-x64.zip
#   far2l      build/native/ quimbral-<version>-far2l-<system>-<arch>.tar.gz
# A component installs its folder as <prefix>/quimbral/, the prefix being
# the host's Plugins folder (cmake --install <tree> --component far3-x86
# --prefix "C:/Program Files/Far Manager/Plugins"). The native tree's whole
# install puts the folder where far2l looks for the plugins of its prefix,
# <prefix>/lib/far2l/Plugins/quimbral/ (cmake --install build/native
# --prefix /usr). What is installed is the plugin folder as built and
# tested: the plugin already stripped, every file as the tests read it.
set(QUIMBRAL_PLUGINS_DIR lib/far2l/Plugins CACHE STRING
  "Where below the install prefix far2l looks for plugins")

set(archive_components)
# install_plugin_folder(COMPONENT FOLDER ARCHIVE_NAME [EXCLUDE_FROM_ALL])
macro(install_plugin_folder component folder archive_name)
  install(DIRECTORY ${folder} DESTINATION . COMPONENT ${component} USE_SOURCE_PERMISSIONS
    ${ARGN})
  string(TOUPPER ${component} upper)
  set(CPACK_ARCHIVE_${upper}_FILE_NAME ${archive_name})
  list(APPEND archive_components ${component})
endmacro()

# QUIMBRAL_PACKAGES: folder|archive|host generation of each Windows
# package, for the package tests (";" escaped, so that the list reaches the
# test's environment); QUIMBRAL_ARCHIVE2L: far2l's archive.
set(archive_base quimbral-${PROJECT_VERSION})
if(WIN32)
  # One folder per prefix: a whole install of the 32-bit tree takes the
  # native 3.x build, the 1.x one is asked for by its component.
  install_plugin_folder(far3-${TREE_ARCH} ${DIST3_DIR} ${archive_base}-far3-${TREE_ARCH})
  set(QUIMBRAL_PACKAGES "${DIST3_DIR}|${CMAKE_BINARY_DIR}/${archive_base}-far3-${TREE_ARCH}.zip|3.x")
  if(BUILD_1X_PLUGIN)
    install_plugin_folder(far1-x86 ${DIST_DIR} ${archive_base}-far1-x86 EXCLUDE_FROM_ALL)
    string(APPEND QUIMBRAL_PACKAGES "\\;${DIST_DIR}|${CMAKE_BINARY_DIR}/${archive_base}-far1-x86.zip|1.x")
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  set(archive2l ${archive_base}-far2l-${TREE_SYSTEM}-${TREE_ARCH})
  install_plugin_folder(far2l ${DIST2L_DIR} ${archive2l} EXCLUDE_FROM_ALL)
  set(QUIMBRAL_ARCHIVE2L ${CMAKE_BINARY_DIR}/${archive2l}.tar.gz)
  install(DIRECTORY ${DIST2L_DIR} DESTINATION ${QUIMBRAL_PLUGINS_DIR} COMPONENT far2l-system
    USE_SOURCE_PERMISSIONS)
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_PACKAGE_NAME quimbral)
set(CPACK_PACKAGE_VENDOR quimbral)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${archive_components})
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
