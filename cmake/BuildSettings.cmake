# The settings a laboratory chooses when it builds: the institution lines of the About box and the first
# command-line argument that skips the admission quiz. They reach the code through one generated header,
# `build_settings.h`, which only the target `xray_build_settings` puts on the include path.

# The About box's lines in each language the program speaks. The names without a suffix are the Russian
# lines (the program's own language); every other language has its own, named with its code as suffix.
set(XRAY_ABOUT_INSTITUTION "Государственный университет" CACHE STRING "About box, Russian: the institution")
set(XRAY_ABOUT_FACULTY "Физический факультет" CACHE STRING "About box, Russian: the faculty")
set(XRAY_ABOUT_DEPARTMENT_LINE1 "Кафедра общей физики" CACHE STRING
    "About box, Russian: the department, first line")
set(XRAY_ABOUT_DEPARTMENT_LINE2 "и спектроскопии" CACHE STRING "About box, Russian: the department, second line")
set(XRAY_ABOUT_INSTITUTION_EN "State University" CACHE STRING "About box, English: the institution")
set(XRAY_ABOUT_FACULTY_EN "Faculty of Physics" CACHE STRING "About box, English: the faculty")
set(XRAY_ABOUT_DEPARTMENT_LINE1_EN "Department of General Physics" CACHE STRING
    "About box, English: the department, first line")
set(XRAY_ABOUT_DEPARTMENT_LINE2_EN "and Spectroscopy" CACHE STRING
    "About box, English: the department, second line")
# Each language with the suffix of its settings ("-" for none). A language missing here shows the Russian
# lines.
set(xray_about_languages "ru=-" "en=_EN")
# A first command-line argument with this value lets a student past the admission quiz; empty turns it off.
set(XRAY_QUIZ_SKIP_ARGUMENT "-zxdpd" CACHE STRING
    "First command-line argument that skips the admission quiz (empty: the quiz cannot be skipped)")

# The key of the permutation that turns the hidden sample into the seed a learning system keeps (four
# 32-bit numbers in hexadecimal). A laboratory may choose its own; a seed stored under one key means
# nothing under another, so a change makes stored sessions start the bench's sample afresh.
set(XRAY_SAMPLE_SEED_KEY "5bd1e995 27d4eb2f 165667b1 9e3779b9" CACHE STRING
    "Key of the hidden sample's seed: four 32-bit hexadecimal numbers")
string(REGEX MATCHALL "[0-9A-Fa-f]+" xray_seed_key_words "${XRAY_SAMPLE_SEED_KEY}")
set(xray_hex "[0-9A-Fa-f]+")
if(NOT XRAY_SAMPLE_SEED_KEY MATCHES "^ *${xray_hex} +${xray_hex} +${xray_hex} +${xray_hex} *$")
    message(FATAL_ERROR "XRAY_SAMPLE_SEED_KEY must be four hexadecimal numbers, not \"${XRAY_SAMPLE_SEED_KEY}\"")
endif()
foreach(word IN LISTS xray_seed_key_words)
    string(LENGTH "${word}" length)
    if(length GREATER 8)
        message(FATAL_ERROR "XRAY_SAMPLE_SEED_KEY: ${word} has more than 32 bits")
    endif()
endforeach()
list(TRANSFORM xray_seed_key_words PREPEND "0x")
list(TRANSFORM xray_seed_key_words APPEND "u")
list(JOIN xray_seed_key_words ", " XRAY_SAMPLE_SEED_KEY_WORDS)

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
# The About box's table: one row per language.
set(XRAY_ABOUT_ROWS "")
foreach(entry IN LISTS xray_about_languages)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 language)
    list(GET entry 1 suffix)
    if(suffix STREQUAL "-")
        set(suffix "")
    endif()
    set(row "    {\"${language}\"")
    foreach(line INSTITUTION FACULTY DEPARTMENT_LINE1 DEPARTMENT_LINE2)
        xray_cxx_string_body(literal "${XRAY_ABOUT_${line}${suffix}}")
        string(APPEND row ", \"${literal}\"")
    endforeach()
    string(APPEND XRAY_ABOUT_ROWS "${row}},\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)

add_library(xray_build_settings INTERFACE)
target_include_directories(xray_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
