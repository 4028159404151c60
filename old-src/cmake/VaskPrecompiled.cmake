# Precompiled headers. Reading the Qt, standard and GoogleTest headers was
# most of a file's compile time, so each header set below is compiled once, by
# a host target of its own, and every library, program, test and benchmark
# reuses it (vask_library, vask_tests and vask_bench see to that).
#
# GCC takes a precompiled file only where the compile flags and the macros it
# was made with match. All our targets link Qt, which gives them the same
# flags (-fPIC among them); the hosts are made without the QT_<module>_LIB
# macros, which differ between targets and which only QtTest reads, so that
# the one set fits every target. Should GCC ever refuse a set (-Winvalid-pch
# says so), the headers are read as text, only slower.
#
# -DVASK_PCH=OFF builds without them, e.g. to check that every file includes
# what it uses.
option(VASK_PCH "Use precompiled headers" ON)

set(_vask_pch_std
  <algorithm> <array> <atomic> <functional> <limits> <map> <memory> <mutex>
  <optional> <stdexcept> <string> <utility> <vector>)
set(_vask_pch_qt
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QHash> <QList> <QMap> <QMutex> <QObject> <QRegularExpression>
  <QSet> <QString> <QStringList> <QTemporaryDir> <QTextStream> <QThread>
  <QVariant>
  <QSqlDatabase> <QSqlDriver> <QSqlError> <QSqlField> <QSqlQuery> <QSqlRecord>)
# What the forms include most, for the targets that link Widgets.
set(_vask_pch_widgets
  <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDateEdit>
  <QDialog> <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
  <QLabel> <QLineEdit> <QMessageBox> <QPushButton> <QRadioButton>
  <QStandardItemModel> <QTableView> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)

# _vask_pch_host(<name> <imported targets> <headers>): compiles the header set
# with the include folders, compile options and macros of the imported
# targets, leaving out their QT_<module>_LIB macros.
function(_vask_pch_host name libs headers)
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// The host of the precompiled header set ${name}.\n")
  endif()
  add_library(${name} OBJECT ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  foreach(lib ${libs})
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_OPTIONS>)
    get_target_property(defs ${lib} INTERFACE_COMPILE_DEFINITIONS)
    if(defs)
      list(FILTER defs EXCLUDE REGEX "^QT_[A-Z]+_LIB$")
      target_compile_definitions(${name} PRIVATE ${defs})
    endif()
  endforeach()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

if(VASK_PCH)
  _vask_pch_host(vask_pch "Qt6::Platform;Qt6::Core;Qt6::Sql" "${_vask_pch_std};${_vask_pch_qt}")
  _vask_pch_host(vask_pch_ui "Qt6::Platform;Qt6::Core;Qt6::Sql;Qt6::Gui;Qt6::Widgets"
                 "${_vask_pch_std};${_vask_pch_qt};${_vask_pch_widgets}")
  # The program's sets are made with the program's flags, the tests' without UBSan.
  target_compile_options(vask_pch PRIVATE ${VASK_UBSAN_OPTIONS})
  target_compile_options(vask_pch_ui PRIVATE ${VASK_UBSAN_OPTIONS})
  if(VASK_BUILD_TESTS)
    _vask_pch_host(vask_pch_tests "Qt6::Platform;Qt6::Core;Qt6::Sql;GTest::gtest"
                   "${_vask_pch_std};${_vask_pch_qt};<gtest/gtest.h>")
    _vask_pch_host(vask_pch_ui_tests "Qt6::Platform;Qt6::Core;Qt6::Sql;Qt6::Gui;Qt6::Widgets;GTest::gtest"
                   "${_vask_pch_std};${_vask_pch_qt};${_vask_pch_widgets};<gtest/gtest.h>")
  endif()
endif()

# vask_use_pch(<target> [TESTS] [UI]): the target reuses the library set, with
# TESTS the test set, with UI the set with the Widgets headers (of the forms'
# libraries and the window tests). It gets the set's include folders too, so
# that the headers are found should GCC read them as text.
function(vask_use_pch target)
  cmake_parse_arguments(ARG "TESTS;UI" "" "" ${ARGN})
  if(NOT VASK_PCH)
    return()
  endif()
  set(host vask_pch)
  if(ARG_UI)
    set(host ${host}_ui)
  endif()
  if(ARG_TESTS)
    set(host ${host}_tests)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${host},INCLUDE_DIRECTORIES>)
endfunction()
