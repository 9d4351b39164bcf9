# Qt's, GoogleTest's and the standard library's headers take longer to parse than most of our
# sources take to compile. They are precompiled once per build for each kind of target (headless
# libraries, widget libraries, headless tests, widget tests), and every target of that kind reuses
# that one precompiled header (REUSE_FROM).
#
# GCC takes a precompiled header only where every macro it was made with is defined alike, so each
# kind's header is made by a target of its own that links no more than the targets reusing it:
# Qt's modules define QT_<MODULE>_LIB, and Qt Test defines QT_TESTCASE_BUILDDIR per folder (and
# its headers test it), so Qt Test stays out of the tests' headers. A target that does not
# match its header gets a -Winvalid-pch warning, which CI's -Werror turns into an error.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (as the fuzz and sanitized builds do);
# the fuzz build, file by file, keeps every source including what it uses.

set(panecraft_pch_core
    <algorithm> <array> <cstdint> <functional> <memory> <optional> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer> <QSet>
    <QString> <QStringList> <QStringView>)
set(panecraft_pch_widgets ${panecraft_pch_core}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit>
    <QListWidget> <QMdiArea> <QMdiSubWindow> <QMenu> <QMouseEvent> <QPainter> <QPushButton>
    <QToolBar> <QToolButton> <QTreeWidget> <QWidget>)
set(panecraft_pch_test <gtest/gtest.h> <QTemporaryDir> ${PROJECT_SOURCE_DIR}/tests/support/qt_printers.h)

set(panecraft_pch_host_source ${CMAKE_CURRENT_BINARY_DIR}/panecraft_pch_host.cpp)
file(CONFIGURE OUTPUT ${panecraft_pch_host_source} CONTENT "// Makes the precompiled header.\n")

# panecraft_pch_host(<name> HEADERS ... LIBS ...): the target that makes one precompiled header.
function(panecraft_pch_host name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${panecraft_pch_host_source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

panecraft_pch_host(panecraft_pch_core HEADERS ${panecraft_pch_core} LIBS Qt6::Core)
panecraft_pch_host(panecraft_pch_widgets HEADERS ${panecraft_pch_widgets} LIBS Qt6::Widgets)

# panecraft_reuse_pch(<host> <target>...): the targets take the host's precompiled header.
function(panecraft_reuse_pch host)
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM ${host})
    endforeach()
endfunction()

# The tests' hosts, made once GoogleTest is found.
macro(panecraft_add_test_pch_hosts)
    panecraft_pch_host(panecraft_pch_test_core
        HEADERS ${panecraft_pch_core} ${panecraft_pch_test}
        LIBS Qt6::Core GTest::gtest)
    panecraft_pch_host(panecraft_pch_test_widgets
        HEADERS ${panecraft_pch_widgets} ${panecraft_pch_test}
        LIBS Qt6::Widgets GTest::gtest)
endmacro()
