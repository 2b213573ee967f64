# The benchmarks of their own on Windows: under Wine also the bare waitable timer, without Qt
# (tools/windows-try.sh). Included by bench/CMakeLists.txt.
add_executable(floor_waitable_timer windows/floor_waitable_timer.cpp)
target_link_libraries(floor_waitable_timer PRIVATE winmm)
