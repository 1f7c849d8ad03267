# What keeps the build fast: ccache when installed, a build type without
# debug information for test runs, and precompiled headers per target for the
# heavy libraries (Qt Widgets, GoogleTest, the JSON library).

# Release builds as RelWithDebInfo does, minus the debug information:
# the same optimisation and the same assertions (off, NDEBUG).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(ZOZIZ_CCACHE ccache)
if(ZOZIZ_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Precompiled headers are cacheable only with these sloppiness settings;
  # the base directory lets worktrees side by side share the cache.
  get_filename_component(zoziz_ccache_base "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
  set(zoziz_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${zoziz_ccache_base} ${ZOZIZ_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${zoziz_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${zoziz_launcher})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()

set(ZOZIZ_PCH_STD
  <algorithm> <array> <filesystem> <fstream> <functional> <map> <memory>
  <stdexcept> <string> <utility> <vector>)
set(ZOZIZ_PCH_QT
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFont> <QFrame>
  <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel>
  <QLineEdit> <QMenu> <QMenuBar> <QMessageBox> <QPainter> <QPointer>
  <QPushButton> <QRadioButton> <QStatusBar> <QString> <QStringList>
  <QTabWidget> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)
set(ZOZIZ_PCH_TEST <gtest/gtest.h> <nlohmann/json.hpp>)

# zoziz_precompile(target [QT] [TEST]): the standard headers, plus Qt Widgets
# and/or GoogleTest with the JSON library, compiled once for the target.
# Targets of the same kind share one precompiled header: the first of a kind
# compiles it, the others reuse it, as they are built with the same flags. Qt
# Test's per-executable folder definitions do not matter, as none of the
# precompiled headers reads them. Sharing keeps the build directory small
# (each precompiled header takes 120-230 MB) as well as fast.
function(zoziz_precompile target)
  cmake_parse_arguments(arg "QT;TEST" "" "" ${ARGN})
  set(headers ${ZOZIZ_PCH_STD})
  set(kind STD)
  if(arg_QT)
    list(APPEND headers ${ZOZIZ_PCH_QT})
    string(APPEND kind _QT)
  endif()
  if(arg_TEST)
    list(APPEND headers ${ZOZIZ_PCH_TEST})
    string(APPEND kind _TEST)
  endif()
  get_property(owner GLOBAL PROPERTY ZOZIZ_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  set_property(GLOBAL PROPERTY ZOZIZ_PCH_OWNER_${kind} ${target})
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
