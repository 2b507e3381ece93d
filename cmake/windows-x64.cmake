# Cross-building for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads).
# The Qt, libjpeg-turbo and libmspack built for Windows by scripts/windows-toolchain live in a per-machine
# cache; TESSIMORA_WINDOWS_SYSROOT names it (by default the folder that script points "windows-x64" at).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

include(${CMAKE_CURRENT_LIST_DIR}/toolchaincache.cmake)
tessimora_toolchain_folder(TESSIMORA_WINDOWS_SYSROOT windows-x64)
# Try-compiles run in their own projects; they need the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSIMORA_WINDOWS_SYSROOT)

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TESSIMORA_WINDOWS_SYSROOT})
set(CMAKE_PREFIX_PATH ${TESSIMORA_WINDOWS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools (moc, rcc, uic) run here: Debian's own, of the same Qt version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# pkg-config finds the libraries built for Windows, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${TESSIMORA_WINDOWS_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# CTest runs the cross-built tests under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
