zeb_program(analysis_bench ${CMAKE_CURRENT_LIST_DIR}/analysis_bench.cpp
            DEPS parent market_analysis platform_console)
