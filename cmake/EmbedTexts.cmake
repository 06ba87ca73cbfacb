# Writes texts_embedded.cpp: every catalogue of resources/texts as a string literal, so that the program
# reads no file at run time, and the list of the pictures' language variants (resources/LANGUAGE/*.png,
# given relative to resources/), which tells the pictures that carry words.
# Run as a script: cmake -DOUTPUT=... -DTEXTS="a.json;b.json" -DPICTURES="en/bbGo.png;..." -P EmbedTexts.cmake
set(body "// Generated from resources/texts by cmake/EmbedTexts.cmake; do not edit.\n#include \"model/texts_embedded.h\"\n\nnamespace model {\n\nconst std::vector<EmbeddedTexts>& embeddedTexts() {\n    static const std::vector<EmbeddedTexts> texts = {\n")
foreach(file IN LISTS TEXTS)
    get_filename_component(language "${file}" NAME_WE)
    file(READ "${file}" json HEX)
    # As hex escapes, so that no byte of the text can end the literal.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${json}")
    string(LENGTH "${json}" hexLength)
    math(EXPR length "${hexLength} / 2")
    string(APPEND body "        {\"${language}\", std::string_view(\"${escaped}\", ${length})},\n")
endforeach()
string(APPEND body "    };\n    return texts;\n}\n\nconst std::vector<std::string_view>& embeddedPictureVariants() {\n    static const std::vector<std::string_view> variants = {\n")
list(SORT PICTURES)
foreach(picture IN LISTS PICTURES)
    string(APPEND body "        \"${picture}\",\n")
endforeach()
string(APPEND body "    };\n    return variants;\n}\n\n}  // namespace model\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
