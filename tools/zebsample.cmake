zeb_program(zebsample ${CMAKE_CURRENT_LIST_DIR}/zebsample_main.cpp DEPS parent)
