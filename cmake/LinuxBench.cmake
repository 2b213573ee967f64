# The benchmarks of their own on Linux: what the handlers and the loading cost (bench/run.sh), with
# Google Benchmark. Included by bench/CMakeLists.txt.
find_package(benchmark REQUIRED)
add_executable(bench_handlers bench_handlers.cpp)
target_link_libraries(bench_handlers PRIVATE komponenty_core benchmark::benchmark)
target_include_directories(bench_handlers PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(bench_handlers PRIVATE KOMPONENTY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
