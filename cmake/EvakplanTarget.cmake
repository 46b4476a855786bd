# Common settings for every target of the project: warnings and the
# project root as the include base, so headers are included as "model/scheme.h".
function(evakplan_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    # Keep Qt from silently converting between QString and char* with the wrong encoding.
    target_compile_definitions(${target} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()
