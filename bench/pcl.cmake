zeb_program(pcl_bench ${CMAKE_CURRENT_LIST_DIR}/pcl_bench.cpp DEPS platform_pcl parent)
