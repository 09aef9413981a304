zeb_program(comps_bench ${CMAKE_CURRENT_LIST_DIR}/comps_bench.cpp
            DEPS market_comps platform_console)
