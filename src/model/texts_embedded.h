// The catalogues' JSON texts as compiled into the program, and the pictures' language variants
// (texts_embedded.cpp is generated at build time from resources/texts/*.json by cmake/EmbedTexts.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace model {

struct EmbeddedTexts {
    std::string_view language;
    std::string_view json;
};

const std::vector<EmbeddedTexts>& embeddedTexts();

// The language variants of the pictures that carry words, as the folders of resources/ hold them
// ("en/bbGo.png"), generated from the folders at build time.
const std::vector<std::string_view>& embeddedPictureVariants();

}  // namespace model
