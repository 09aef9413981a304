zeb_program(zebmarket ${CMAKE_CURRENT_LIST_DIR}/zebmarket_main.cpp DEPS market_analysis)
