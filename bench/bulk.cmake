zeb_program(bulk_bench ${CMAKE_CURRENT_LIST_DIR}/bulk_bench.cpp DEPS platform_recordmgr)
add_dependencies(bulk_bench zebimport zebsample)
