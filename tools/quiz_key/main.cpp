// Prints the admission quizzes' key as JSON on standard output.
#include <cstdio>

#include "model/quiz_data.h"

int main() {
    const std::string json = model::quizKeyJson();
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0) {
        std::perror("xray-quiz-key");
        return 1;
    }
    return 0;
}
