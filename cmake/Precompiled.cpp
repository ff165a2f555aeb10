// Carries the precompiled header; see Toolchain.cmake.
