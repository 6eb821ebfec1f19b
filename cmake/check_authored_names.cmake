# Checks that every authored field is named as its member, in upper camel case.
#   cmake "-DROOTS=<dir>;<dir>" -P check_authored_names.cmake
# Every `.Field("Name", &Type::Member[, limits])` in the .cpp and .hpp files below the roots
# must have Name equal to Member and starting with a capital letter (or, as "iOS", a lower-case
# letter before a capital); a `.Field(` call of any other form is reported too, since its name
# could not be checked.
cmake_minimum_required(VERSION 3.25)

set(problems "")
set(checked 0)
foreach(root IN LISTS ROOTS)
    get_filename_component(root "${root}" ABSOLUTE)
    file(GLOB_RECURSE sources ${root}/*.cpp ${root}/*.hpp)
    foreach(source IN LISTS sources)
        file(READ ${source} text)
        # Each call up to its member: .Field("Name", &Type::Member
        string(REGEX MATCHALL "\\.Field\\([^,)]*,[ \t\r\n]*&[A-Za-z0-9_:]+" calls "${text}")
        string(REGEX MATCHALL "\\.Field\\(" all "${text}")
        list(LENGTH calls named)
        list(LENGTH all total)
        file(RELATIVE_PATH shown ${root}/.. ${source})
        if(NOT named EQUAL total)
            string(APPEND problems "${shown}: a .Field( call is not of the form .Field(\"Name\", &Type::Name)\n")
        endif()
        foreach(call IN LISTS calls)
            string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
            if(NOT call MATCHES "^\\.Field\\(\"([A-Za-z0-9_]*)\", &[A-Za-z0-9_:]*::([A-Za-z0-9_]+)$")
                string(APPEND problems "${shown}: ${call} is not of the form .Field(\"Name\", &Type::Name)\n")
                continue()
            endif()
            set(name "${CMAKE_MATCH_1}")
            set(member "${CMAKE_MATCH_2}")
            math(EXPR checked "${checked} + 1")
            if(NOT name STREQUAL member)
                string(APPEND problems "${shown}: the field \"${name}\" is the member ${member}: "
                                       "an authored name is its member's name\n")
            # A name that begins as a brand does ("iOS") keeps its lower-case first letter.
            elseif(NOT name MATCHES "^([A-Z]|[a-z][A-Z])[A-Za-z0-9]*$")
                string(APPEND problems "${shown}: the field \"${name}\" is not in upper camel case\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "No authored fields found below ${ROOTS}")
endif()
if(problems)
    message(FATAL_ERROR "Authored names that differ from their members:\n${problems}")
endif()
message(STATUS "${checked} authored fields are named as their members")
