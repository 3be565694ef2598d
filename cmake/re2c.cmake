# Generates a C++ scanner from an re2c rule file at build time; the output is never
# committed. Warnings of re2c (a byte no row matches, an unreachable row) are errors.
find_program(RE2C re2c REQUIRED)

function(re2c_target input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${RE2C} ${RE2C_FLAGS} -W -Werror --no-generation-date --no-version -o ${output} ${input}
    DEPENDS ${input}
    COMMENT "Generating the scanner with re2c"
    VERBATIM)
endfunction()
