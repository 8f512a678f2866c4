# Native side of the Windows host: cross-build this folder with mingw-w64 and test the result under wine.
find_program(VANTREL_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(VANTREL_WINE wine)
find_program(VANTREL_XVFB Xvfb)
if(NOT VANTREL_MINGW_CXX OR NOT VANTREL_WINE OR NOT VANTREL_XVFB)
    message(STATUS "Windows host: skipped (needs x86_64-w64-mingw32-g++, wine and Xvfb; scripts/setup installs them)")
    return()
endif()

include(ExternalProject)

set(cross_args
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/../../cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_UNITY_BUILD=${CMAKE_UNITY_BUILD} -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND cross_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                           -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(VANTREL_WINDOWS_BUNDLE ${CMAKE_CURRENT_BINARY_DIR}/cross/bundle)
ExternalProject_Add(vantrel_windows
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/cross
    CMAKE_ARGS ${cross_args}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VANTREL_WINDOWS_BUNDLE}/vantrel.exe ${VANTREL_WINDOWS_BUNDLE}/vantrel_host_tests.exe)

include(${CMAKE_CURRENT_LIST_DIR}/../../tests/windows/wine_tests.cmake)
