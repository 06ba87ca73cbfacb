// The catalogues' JSON texts as compiled into the program (texts_embedded.cpp is generated at build time
// from resources/texts/*.json by cmake/EmbedTexts.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace model {

struct EmbeddedTexts {
    std::string_view language;
    std::string_view json;
};

const std::vector<EmbeddedTexts>& embeddedTexts();

}  // namespace model
