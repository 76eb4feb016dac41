# SPDX-License-Identifier: GPL-3.0-or-later
# The plain core's tests: built by the main build, and sanitized by the clang
# build beside it (fuzz/), from this one list.
file(GLOB RK40_CORE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/core/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/files/*.cpp ${CMAKE_CURRENT_LIST_DIR}/link/*SessionTest.cpp
     ${CMAKE_CURRENT_LIST_DIR}/link/PortMessagesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/link/OutcomeStepsTest.cpp)
