zeb_program(zebpdf ${CMAKE_CURRENT_LIST_DIR}/zebpdf_main.cpp DEPS platform_pcl)
