#!/usr/bin/env bash
# Builds SDL2 and Bullet for WebAssembly from Debian's own source packages, once, into
# build/web/libs/<name>/ (a stamp file marks a finished library; delete the folder to rebuild).
# The sources come through a scratch apt configuration under build/web/apt/ with a deb-src
# entry; the system's apt files are left alone.
# Usage: scripts/web/build-libs.sh JOBS
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
jobs="${1:-4}"
web="$root/build/web"
libs="$web/libs"
apt_dir="$web/apt"
src_dir="$web/src"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$libs" "$src_dir"

scratch_apt() {
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    if [ ! -f "$apt_dir/sources.list" ]; then
        cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
    fi
    apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
              -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
              -o "APT::Sandbox::User=root")
    if [ ! -f "$apt_dir/updated" ]; then
        apt-get "${apt_opts[@]}" update -qq
        touch "$apt_dir/updated"
    fi
}

# fetch PACKAGE: unpacks Debian's source of PACKAGE under build/web/src/ and prints its folder.
fetch() {
    local package="$1"
    local found
    found="$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)"
    if [ -z "$found" ]; then
        scratch_apt
        (cd "$src_dir" && apt-get "${apt_opts[@]}" source -qq "$package" >/dev/null)
        found="$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)"
    fi
    [ -n "$found" ] || { echo "build-libs: no source folder for $package" >&2; exit 1; }
    echo "$found"
}

if [ ! -f "$libs/sdl2/.done" ]; then
    echo "build-libs: SDL2 for wasm"
    sdl_src="$(fetch libsdl2 libsdl2)"
    rm -rf "$web/sdl2-build" "$libs/sdl2"
    emcmake cmake -S "$sdl_src" -B "$web/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$libs/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$web/sdl2-configure.log" 2>&1 \
        || { tail -n 40 "$web/sdl2-configure.log"; exit 1; }
    cmake --build "$web/sdl2-build" -j"$jobs" >"$web/sdl2-build.log" 2>&1 \
        || { tail -n 40 "$web/sdl2-build.log"; exit 1; }
    cmake --install "$web/sdl2-build" >/dev/null
    touch "$libs/sdl2/.done"
fi

if [ ! -f "$libs/bullet/.done" ]; then
    echo "build-libs: Bullet for wasm"
    bullet_src="$(fetch bullet bullet)"
    rm -rf "$web/bullet-build" "$libs/bullet"
    emcmake cmake -S "$bullet_src" -B "$web/bullet-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$libs/bullet" -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
        -DBULLET2_MULTITHREADING=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
        >"$web/bullet-configure.log" 2>&1 || { tail -n 40 "$web/bullet-configure.log"; exit 1; }
    cmake --build "$web/bullet-build" -j"$jobs" >"$web/bullet-build.log" 2>&1 \
        || { tail -n 40 "$web/bullet-build.log"; exit 1; }
    cmake --install "$web/bullet-build" >/dev/null
    touch "$libs/bullet/.done"
fi

# Dear ImGui (the debug console): its core and the SDL2 and OpenGL ES 3 backends, compiled
# straight into one static library (the source has no build files of its own for them).
if [ ! -f "$libs/imgui/.done" ]; then
    echo "build-libs: Dear ImGui for wasm"
    imgui_src="$(fetch imgui imgui)"
    rm -rf "$web/imgui-build" "$libs/imgui"
    mkdir -p "$web/imgui-build" "$libs/imgui/lib" "$libs/imgui/include/backends"
    objects=()
    for source in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
                  backends/imgui_impl_opengl3.cpp backends/imgui_impl_sdl.cpp; do
        object="$web/imgui-build/$(basename "$source" .cpp).o"
        em++ -O2 -std=c++17 -fwasm-exceptions -DIMGUI_IMPL_OPENGL_ES3 \
            -I"$imgui_src" -I"$libs/sdl2/include/SDL2" \
            -c "$imgui_src/$source" -o "$object" >>"$web/imgui-build.log" 2>&1 \
            || { tail -n 40 "$web/imgui-build.log"; exit 1; }
        objects+=("$object")
    done
    emar rcs "$libs/imgui/lib/libimgui.a" "${objects[@]}"
    cp "$imgui_src"/imgui.h "$imgui_src"/imconfig.h "$imgui_src"/imgui_internal.h \
        "$imgui_src"/imstb_*.h "$libs/imgui/include/"
    cp "$imgui_src"/backends/imgui_impl_opengl3.h "$imgui_src"/backends/imgui_impl_sdl.h \
        "$libs/imgui/include/backends/"
    touch "$libs/imgui/.done"
fi
