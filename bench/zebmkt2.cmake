zeb_program(zebmkt2_bench ${CMAKE_CURRENT_LIST_DIR}/zebmkt2_bench.cpp
            DEPS parent benchmark::benchmark util)
add_dependencies(zebmkt2_bench ZEBMKT2)
