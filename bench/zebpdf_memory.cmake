zeb_program(zebpdf_memory_bench ${CMAKE_CURRENT_LIST_DIR}/zebpdf_memory_bench.cpp DEPS platform_pcl parent)
add_dependencies(zebpdf_memory_bench zebpdf)
