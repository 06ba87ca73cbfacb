# The settings a laboratory chooses when it builds: the institution lines of the About box and the first
# command-line argument that skips the admission quiz. They reach the code through one generated header,
# `build_settings.h`, which only the target `xray_build_settings` puts on the include path.

set(XRAY_ABOUT_INSTITUTION "Государственный университет" CACHE STRING "About box: the institution")
set(XRAY_ABOUT_FACULTY "Физический факультет" CACHE STRING "About box: the faculty")
set(XRAY_ABOUT_DEPARTMENT_LINE1 "Кафедра общей физики" CACHE STRING "About box: the department, first line")
set(XRAY_ABOUT_DEPARTMENT_LINE2 "и спектроскопии" CACHE STRING "About box: the department, second line")
# A first command-line argument with this value lets a student past the admission quiz; empty turns it off.
set(XRAY_QUIZ_SKIP_ARGUMENT "-zxdpd" CACHE STRING
    "First command-line argument that skips the admission quiz (empty: the quiz cannot be skipped)")

# A setting becomes the body of a C++ string literal: a backslash or a quote in it is escaped, so any
# text builds and arrives unchanged.
function(xray_cxx_string_body out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(setting XRAY_ABOUT_INSTITUTION XRAY_ABOUT_FACULTY XRAY_ABOUT_DEPARTMENT_LINE1
                XRAY_ABOUT_DEPARTMENT_LINE2 XRAY_QUIZ_SKIP_ARGUMENT)
    xray_cxx_string_body(${setting}_LITERAL "${${setting}}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)

add_library(xray_build_settings INTERFACE)
target_include_directories(xray_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
