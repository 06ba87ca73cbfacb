// Prints the admission quizzes' key as JSON on standard output, in the language the program speaks for
// the same environment (LANGUAGE=en xray-quiz-key: the English texts).
#include <cstdio>

#include "model/language.h"
#include "model/quiz_data.h"

int main() {
    model::useDesktopLanguage();
    const std::string json = model::quizKeyJson();
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0) {
        std::perror("xray-quiz-key");
        return 1;
    }
    return 0;
}
