// quillora: the exam-practice app on its platform layer.

#include <iostream>
#include <string>
#include <vector>

#include "app/QuilloraProgram.h"
#include "platform/foundation/TaskRunner.h"

int main(int argc, char** argv) {
    const int status =
        QuilloraProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
    // The work off the main thread ends before the static objects it may use do.
    platform::TaskRunner::stopAll();
    return status;
}
