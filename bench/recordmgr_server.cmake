zeb_program(recordmgr_server_bench ${CMAKE_CURRENT_LIST_DIR}/recordmgr_server_bench.cpp
            DEPS platform_recordmgr)
