zeb_program(recordmgr_bench ${CMAKE_CURRENT_LIST_DIR}/recordmgr_bench.cpp
            DEPS platform_recordmgr benchmark::benchmark)
