// quillora: the exam-practice app on its platform layer.

#include <iostream>
#include <string>
#include <vector>

#include "app/QuilloraProgram.h"

int main(int argc, char** argv) {
    return QuilloraProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
