zeb_program(terminal_bench ${CMAKE_CURRENT_LIST_DIR}/terminal_bench.cpp
            DEPS platform_console benchmark::benchmark util)
