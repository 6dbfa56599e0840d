# Sourced by the test command's builds (clang): precompiled headers, lld, and ccache where it is installed.
# build_speed holds the CMake options.
build_speed=(-DQUILLORA_PCH=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
  # Depend mode reads the compiler's own dependency list instead of running the preprocessor once more on
  # a miss; the sloppiness lets a precompiled header be part of what is hashed.
  export CCACHE_DEPEND=${CCACHE_DEPEND-1}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
