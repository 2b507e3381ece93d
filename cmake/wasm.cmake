# Building for the browser: Debian's emscripten, and the static, single-threaded Qt for WebAssembly,
# libjpeg-turbo and libmspack that scripts/web-toolchain builds into a per-machine cache;
# TESSIMORA_WEB_ROOT names it (by default the folder that script points "web-wasm" at).
include(${CMAKE_CURRENT_LIST_DIR}/toolchaincache.cmake)
tessimora_toolchain_folder(TESSIMORA_WEB_ROOT web-wasm)
# Try-compiles run in their own projects; they need the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSIMORA_WEB_ROOT)

# Qt's wasm support finds emscripten through $EMSDK (the toolchain's folder of links to Debian's);
# emscripten's JavaScript passes need Debian's node modules. The build itself gets the same from
# the preset or scripts/web.
set(ENV{EMSDK} "${TESSIMORA_WEB_ROOT}/emsdk")
set(ENV{EMSCRIPTEN} /usr/share/emscripten)
set(ENV{NODE_PATH} /usr/share/nodejs)

# Qt's own toolchain file loads emscripten's and makes Qt and its tools (moc, rcc and uic are
# Debian's own, of the same version) found.
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${TESSIMORA_WEB_ROOT}/emsdk/emscripten/cmake/Modules/Platform/Emscripten.cmake")
include("${TESSIMORA_WEB_ROOT}/qt/lib/cmake/Qt6/qt.toolchain.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH ${TESSIMORA_WEB_ROOT})
list(APPEND CMAKE_PREFIX_PATH ${TESSIMORA_WEB_ROOT})
# pkg-config finds the libraries built for the browser, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${TESSIMORA_WEB_ROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
